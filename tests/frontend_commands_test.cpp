// The command table as a user types it: each word, its output and its log lines.
#include <gtest/gtest.h>

#include <signal.h>

#include <regex>

#include "frontend_dialogue.h"
#include "support/live_program.h"

namespace {

using CommandCase = DialogueCase;

void runXboardCases(const std::vector<CommandCase>& cases) { runDialogueCases("xboard\n", cases); }

// The added newline is the one a command prints when it is done; the expected texts count one for
// each command that has nothing else to say.
const std::string INITIAL_BOARD = boardText(INITIAL_PLACEMENT) + "\n";

TEST(FrontendCommands, EachWordOfTheTable) {
  // A number that cannot be converted stays in the input and is read as the next command: "time x"
  // prints its own newline, then the unknown-command error for x. A missing number is looked for
  // on later lines, as with the 700 after a blank line. name and result take the rest of their
  // line instead, so the next word logged after "Alice Bob" is quit, not Bob.
  runXboardCases({
      {"xboard",
       "xboard\n",
       "\n",
       {"entree: xboard", "force = 0", "Interface graphique: Winboard", "Command: xboard"}},
      {"board", "board\n", INITIAL_BOARD, {"Command: board"}},
      {"new after moves",
       "force\ne2e4\nnew\nboard\n",
       "\ne2e4\n\n" + INITIAL_BOARD,
       {"Command: new"}},
      {"edit and its end", "edit\n.\n", "\n\n", {"Edit.", "Command: edit", "Edit command: ."}},
      {"dot outside analysis asks for nothing", ".\n", "\n", {"Command: ."}},
      {"whisper switches",
       "dowhisper\nnowhisper\n",
       "\n\n",
       {"Command: dowhisper", "Command: nowhisper"}},
      {"white and black",
       "white\nblack\n",
       "\n\n",
       {"Les blancs jouent.", "Command: white", "Les noirs jouent.", "Command: black"}},
      {"black moves first", "black\nforce\ne7e5\n", "\n\ne7e5\n", {"Noir (1): e7e5"}},
      {"flags without output",
       "random\npost\nnopost\nforce\n",
       "\n\n\n\n",
       {"Command: random", "Command: post", "Command: nopost", "Command: force"}},
      {"no pondering",
       "hard\neasy\n",
       "(no pondering)\n\n(no pondering)\n\n",
       {"Command: hard", "Command: easy"}},
      {"clocks",
       "time 500\notim 400\n",
       "\n\n",
       {"time = 500", "Command: time", "otime = 400", "Command: otim"}},
      {"clock argument on the next line", "time\n\n 700\n", "\n", {"time = 700"}},
      {"unconvertible clock",
       "time x\n",
       "\nError (unknown command): x\n",
       {"Command: time", "entree: x", "Command: x"}},
      {"name takes the rest of its line",
       "name Alice Bob\n",
       "\n",
       {"name = Alice Bob", "Command: name", "entree: quit"}},
      {"rating",
       "rating 2000 1800\n",
       "\n",
       {"my rating = 2000", "Opponent rating = 1800", "Command: rating"}},
      {"protover", "protover 1\n", "\n", {"proto version: 1.000000", "", "Command: protover"}},
      {"result takes the rest of its line",
       "result 1-0 {White mates}\nping 3\n",
       "\npong 3\n",
       {"result = 1-0 {White mates}", "Command: result", "entree: ping"}},
      {"level", "level 40 5 0\n", "\n", {"Command: level"}},
      {"percent signs are text", "name 100%s%n\n", "\n", {"name = 100%s%n"}},
  });
}

TEST(FrontendCommands, ProtocolWordsWithoutEffect) {
  // Ten words come before ping and each answers with one newline, while ping prints only its pong.
  // In the second case accepted takes setboard from the next line as its argument, so the word
  // that runs next is board.
  runXboardCases({
      {"all of them",
       "computer\naccepted setboard\nrejected usermove\ndraw\nhint\nbk\nvariant normal\n?\n"
       "st 5\nsd 3\nping 12\n",
       "\n\n\n\n\n\n\n\n\n\npong 12\n",
       {"Command: computer", "Command: accepted", "Command: rejected", "Command: draw",
        "Command: hint", "Command: bk", "Command: variant", "Command: ?", "Command: st",
        "Command: sd", "Command: ping"}},
      {"accepted drops its argument, not the next word",
       "accepted\nsetboard\nboard\n",
       "\n" + INITIAL_BOARD,
       {"Command: accepted", "entree: board"}},
      {"ping without a number", "ping x\n", "\nError (unknown command): x\n", {}},
  });
}

TEST(FrontendCommands, EvalPrintsAndLogsTheSameScore) {
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput("xboard\neval\nquit\n", dir);
  std::smatch m;
  std::string out = xboardDialogue(r.out);
  // Matching the whole output also proves that nothing else is printed: the first newline answers
  // xboard, and the two after the score line belong to eval and quit. The group keeps sign and
  // digits, which the log must repeat.
  ASSERT_TRUE(std::regex_match(out, m, std::regex("\nscore = (-?[0-9]+)\n\n\n"))) << out;
  expectLogInOrder(logLines(dir), {"score = " + m[1].str(), "Command: eval"});
}

TEST(FrontendCommands, PerftCountsFromTheCurrentPosition) {
  // The initial position has 20 replies to each of 20 moves, hence 400. In the second one the king
  // has 5 steps and castling, written e1g1, and the rook has 2 moves along the rank and 7 up the
  // file: 15 in all, so a lost castling right would show as 14.
  RunResult r =
      runTarvelInput("xboard\nperft 2\nsetboard 4k3/8/8/8/8/8/8/4K2R w K - 0 1\nperft 1\nquit\n");
  std::string out = xboardDialogue(r.out);
  EXPECT_NE(out.find("Nodes searched: 400\n"), std::string::npos) << out;
  EXPECT_NE(out.find("e1g1: 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Nodes searched: 15\n"), std::string::npos) << out;
}

// perft takes its depth like every integer argument; bench looks for one on its own
// line only, so a bench without a depth leaves the next line alone.
TEST(FrontendCommands, PerftAndBenchArguments) {
  RunResult r = runTarvelInput("xboard\nperft\n1\nperft x\nbench 1\nping 3\nquit\n");
  std::string out = xboardDialogue(r.out);
  // The first perft finds its depth 1 on the following line. Position 0 is required here, so only
  // the newline of xboard may come before the move list.
  EXPECT_EQ(out.rfind("\ng1h3: 1\n", 0), 0u) << out;
  EXPECT_NE(out.find("Nodes searched: 20\n\n\nError (unknown command): x\n"), std::string::npos)
      << out;
  // First and last count line must differ: perft 1 prints one and "perft x" none, so the second
  // has to come from bench.
  EXPECT_NE(out.find("Nodes searched: "), out.rfind("Nodes searched: ")) << out;
  EXPECT_NE(out.find("\npong 3\n\n"), std::string::npos) << out;
}

TEST(FrontendCommands, LoadposFiles) {
  struct Case {
    const char* file;
    std::string reply;
    std::string board;
  } cases[] = {
      {"after_e4.pos", "Chargement ok.",
       boardText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR")},
      {"short_ranks.pos", "Chargement ok.", boardText("4k3/8/8/8/8/8/8/4K3")},
      {"corner_kings.pos", "Chargement ok.", boardText("8/8/8/8/8/8/8/K6k")},
      {"bad_letter.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
      {"two_spaces.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
      {"beyond_board.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
      {"bad_side.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
      {"no_side.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
      {"missing.pos", "Chargement pas reussi.", boardText(INITIAL_PLACEMENT)},
  };
  // Each file gets its own run, so a refused one must leave the initial board standing, whatever
  // part of it was read before the error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    RunResult r = runTarvelInput("xboard\nloadpos " + fixturePath(c.file) + "\nboard\nquit\n");
    // The prompt for the file name is printed even though the name is already on the command's
    // line.
    EXPECT_EQ(xboardDialogue(r.out),
              "\nEntrez le nom de fichier: " + c.reply + "\n" + c.board + "\n\n");
  }
}

// A position file is one short line: what a file holds beyond it is not read, and a
// file that never gets to its side letter (an endless one among them) is refused.
TEST(FrontendCommands, LoadposReadsOneLineAtMost) {
  std::string dir = makeScratchDir();
  // Two bare kings cannot be mistaken for the initial board, which is what a refused file has to
  // leave behind.
  const std::string record = "4k3/8/8/8/8/8/8/4K3 b";
  struct Case {
    const char* name;
    std::string file;  // a path, or the content of dir/position.pos
    bool loaded;
  } cases[] = {
      {"CR LF line end", record + "\r\n", true},
      {"a long tail after the record", record + " - - 0 1\n" + std::string(1 << 20, 'x'), true},
      {"a megabyte of nothing first", std::string(1 << 20, '\n') + record, false},
      {"/dev/zero", "/dev/zero", false},
      {"a directory", "/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = c.file;
    // A leading slash marks a path to use as it is; the contents in the table start with a digit
    // or a line end, so they are written to the scratch file first.
    if (path[0] != '/') {
      path = dir + "/position.pos";
      writeFile(path, c.file);
    }
    RunOptions options;
    options.input = "xboard\nloadpos " + path + "\nboard\nquit\n";
    // Reading /dev/zero to its end would never finish. The time limit turns such a hang into a
    // failure, and it is checked before the output is compared.
    options.timeoutSeconds = 20;
    RunResult r = runTarvel(options);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(
        xboardDialogue(r.out),
        "\nEntrez le nom de fichier: " +
            std::string(c.loaded ? "Chargement ok.\n" + boardText("4k3/8/8/8/8/8/8/4K3")
                                 : "Chargement pas reussi.\n" + boardText(INITIAL_PLACEMENT)) +
            "\n\n");
  }
}

// Hosts on Windows end their lines with CR LF: the CR is white space wherever a
// word, a number or the rest of a line is read.
TEST(FrontendCommands, CarriageReturnsAreWhiteSpace) {
  // The replies show where a CR would stick: the refused record is echoed as "8/8" directly
  // followed by the line end, so a CR kept in the word would appear between them. Between the two
  // pongs, sd, st and level account for one newline each.
  runXboardCases({
      {"setboard",
       "setboard 4k3/8/8/8/8/8/8/4K3 b - - 0 1\r\nboard\r\n",
       "\n" + boardText("4k3/8/8/8/8/8/8/4K3") + "\n",
       {}},
      {"a refused record", "setboard 8/8\r\nping 2\r\n", "Error (bad FEN): 8/8\npong 2\n", {}},
      {"numbers",
       "ping 7\r\nsd 1\r\nst 1\r\nlevel 40 5 0\r\nping 8\r\n",
       "pong 7\n\n\n\npong 8\n",
       {}},
      {"result", "result 1-0 {White mates}\r\nping 9\r\n", "\npong 9\n", {}},
  });
  // bench without a depth searches to the default depth: the first position's count
  // is the same with and without the CR.
  std::string first[3];
  const char* benches[] = {"bench\n", "bench\r\n", "bench \r\n"};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(benches[i]);
    // A bench at the default depth goes on well past what is needed here, so the program is
    // watched while it runs and killed once the second position shows up. By then the line of the
    // first position is complete and can be cut out up to its newline.
    LiveProgram program = startTarvel(makeScratchDir());
    sendText(program, std::string("xboard\n") + benches[i]);
    ASSERT_TRUE(waitForOutput(program, "Position  2:", 120)) << program.received;
    size_t at = program.received.find("Position  1:");
    first[i] = program.received.substr(at, program.received.find('\n', at) - at);
    kill(program.pid, SIGKILL);
    finishTarvel(program, 10);
  }
  // The plain "bench" run is the reference. A CR taken for a depth would change the search and
  // with it this line.
  EXPECT_EQ(first[1], first[0]);
  EXPECT_EQ(first[2], first[0]);
}

// A loaded position starts at move 1 with its own side to move; undo cannot go past it.
TEST(FrontendCommands, LoadposAtTheConsole) {
  RunResult r = runTarvelInput("force\ne2e4\nloadpos " + fixturePath("after_e4.pos") +
                               "\nundo\ne7e5\nquit\n");
  // Without xboard each prompt names the side to move and the move number. undo right after the
  // load changes nothing, so Black is still asked for move 1. e7e5 is the first move since the
  // load, and White's prompt after it still shows 1.
  EXPECT_EQ(dialogue(r.out),
            "Blanc (1): \nBlanc (1): e2e4\nNoir (1): Entrez le nom de fichier: Chargement ok.\n"
            "Noir (1): \nNoir (1): e7e5\nBlanc (1): \n");
}

TEST(FrontendCommands, EditMode) {
  // The first case sends eleven lines up to the dot, hence eleven newlines. Its board holds only
  // Ke1, Qd1 and Ke8, the last one black because it follows c: the lower-case pa4, the off-board
  // Pi4 and Pa9 and the lone K place nothing. Without "#" the pieces already there stay, x empties
  // its square and Qd2 replaces the pawn. Other commands typed before the dot are logged as edit
  // commands and have no effect, except quit.
  runXboardCases({
      {"pieces of both colours",
       "edit\n#\nKe1\nQd1\nc\nKe8\npa4\nPi4\nPa9\nK\n.\nboard\nforce\nd1d8\n",
       std::string(11, '\n') + boardText("4k3/8/8/8/8/8/8/3QK3") + "\n\nd1d8\n",
       {"Edit.", "Command: edit", "Edit command: #", "Edit command: Ke1", "Edit command: c",
        "Edit command: Pa9", "Edit command: .", "Blanc (1): d1d8"}},
      {"without clearing",
       "edit\nxe2\nPe4\nQd2\n.\nboard\n",
       "\n\n\n\n\n" + boardText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPQ1PPP/RNBQKBNR") + "\n",
       {}},
      {"quit passes through edit mode", "edit\n", "\n", {"Edit command: quit"}},
      {"no command in edit mode",
       "edit\nboard\nxboard\n.\nboard\n",
       "\n\n\n\n" + INITIAL_BOARD,
       {"Edit command: board"}},
  });
}

// One log per game: the start-up file takes the first game, go in the same game
// keeps it, and the first go after new starts the next file.
TEST(FrontendCommands, GoAfterNewStartsANewLogFile) {
  std::string dir = makeScratchDir();
  // sd 1 and st 1 keep the searches short. In the xboard protocol new lifts the depth limit, so sd
  // is sent again before the last go.
  RunResult r = runTarvelInput("xboard\nsd 1\nst 1\ngo\nforce\ngo\nnew\nsd 1\ngo\nquit\n", dir);
  EXPECT_EQ(r.exitCode, 0);
  std::string out = xboardDialogue(r.out);
  // The three newlines answer xboard, sd and st, so nothing is printed before the first go.
  EXPECT_EQ(out.substr(0, 3), "\n\n\n");
  EXPECT_NE(out.find("tellics set 1 Tarvel v2.2.1 VK\ntellics say Hello from Tarvel v2.2.1 VK\n"),
            std::string::npos);
  // Two starts in this file show that go after force stays in the same game. new itself is still
  // logged here, because the file changes only at the go that follows.
  expectLogInOrder(logLines(dir, "game.001"), {"entree: go", "force = 0", "Demarrage.",
                                               "entree: go", "Demarrage.", "entree: new"});
  std::vector<std::string> second = logLines(dir, "game.002");
  ASSERT_FALSE(second.empty());
  // The new file must begin with the start line, so the go word that caused the change is not its
  // first entry.
  EXPECT_EQ(second[0], "Demarrage.");
  expectLogInOrder(second, {"Demarrage.", "entree: quit"});
  // Only one go follows new, so a third file would mean that something else had started a game
  // log.
  EXPECT_FALSE(fileExists(dir + "/game.003"));
}

}  // namespace
