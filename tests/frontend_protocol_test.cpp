// What an xboard host sees: the handshake of each protocol version, the protocol words
// the engine does not act on and other hosts' words (never an "Illegal move"), words
// shaped like moves, free-text arguments read whole (also from the next line),
// mate scores in moves, and the game logs one per game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "common/gamelog.h"
#include "frontend_dialogue.h"
#include "search/matescore.h"
#include "support/live_program.h"

namespace {

const std::string FEATURES =
    "feature done=0\n"
    "feature ping=1\nfeature setboard=1\nfeature myname=\"Tarvel 2.2.1\"\nfeature analyze=1\n"
    "feature sigint=0\nfeature sigterm=0\nfeature reuse=1\nfeature usermove=0\nfeature san=0\n"
    "feature time=1\nfeature colors=0\nfeature draw=0\nfeature variants=\"normal\"\n"
    "feature playother=0\nfeature nps=0\n"
    "feature option=\"MultiPV -spin 1 1 16\"\nfeature option=\"UCI_LimitStrength -check 0\"\n"
    "feature option=\"UCI_Elo -spin 1800 600 1800\"\n"
    "feature option=\"Search -combo *Classic /// Modern\"\n"
    "feature done=1\n";

TEST(FrontendProtocol, HandshakeOfEachVersion) {
  struct Case {
    const char* name;
    std::string input;  // after xboard
    std::string expected;
  } cases[] = {
      {"protocol 1: no protover", "new\n", "\n\n"},
      {"protover 1", "protover 1\n", "\n\n"},
      {"protover 2", "protover 2\n", "\n" + FEATURES + "\n"},
      {"a later version gets the same", "protover 3\n", "\n" + FEATURES + "\n"},
      {"accepted and rejected are silent",
       "protover 2\naccepted ping\naccepted setboard\nrejected draw\n",
       "\n" + FEATURES + "\n\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runTarvelInput("xboard\n" + c.input + "quit\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(xboardDialogue(r.out), c.expected + "\n");
  }
}

// Every word a host may send, with its arguments: none is taken for a move, and the
// ping after them shows that no argument was left behind to be read as a word.
TEST(FrontendProtocol, NoProtocolWordIsAnIllegalMove) {
  struct Case {
    const char* input;
    const char* reply;  // the one line besides the empty replies, if any
  } cases[] = {
      {".\n", ""},
      {"random\n", ""},
      {"computer\n", ""},
      {"draw\n", ""},
      {"hint\n", ""},
      {"bk\n", ""},
      {"?\n", ""},
      {"accepted san\n", ""},
      {"rejected usermove\n", ""},
      {"variant normal\n", ""},
      {"force\n", ""},
      {"white\n", ""},
      {"black\n", ""},
      {"post\n", ""},
      {"nopost\n", ""},
      {"easy\n", "(no pondering)"},
      {"hard\n", "(no pondering)"},
      {"level 40 5 0\n", ""},
      {"sd 4\n", ""},
      {"st 5\n", ""},
      {"time 3000\n", ""},
      {"otim 2900\n", ""},
      {"rating 2100 1900\n", ""},
      {"name Deep Thinker 2\n", ""},
      {"result 1/2-1/2 {Draw by repetition}\n", ""},
      {"result * {Game aborted 1 2 3}\n", ""},
      {"undo\n", ""},
      {"remove\n", ""},
      {"new\n", ""},
      {"setboard 4k3/8/8/8/8/8/8/4K2R w K - 0 1\n", ""},
      {"edit\n#\nKe1\nc\nke8\n.\n", ""},
      {"exit\n", ""},
      {"playother\n", "Error (unknown command): playother"},
      {"usermove e2e4\n", "Error (unknown command): usermove"},
      {"nps 1000\n", "Error (unknown command): nps"},
      {"ics freechess.org\n", "Error (unknown command): ics"},
      {"pause\n", "Error (unknown command): pause"},
      {"resume\n", "Error (unknown command): resume"},
      {"memory 64\n", "Error (unknown command): memory"},
      {"cores 2\n", "Error (unknown command): cores"},
      {"egtpath syzygy /tables with spaces/e2e4\n", "Error (unknown command): egtpath"},
      {"option Hash Size=64\n", "Error (unknown option): Hash Size"},
      {"exclude e2e4\n", "Error (unknown command): exclude"},
      {"include all\n", "Error (unknown command): include"},
      {"setscore 50 10\n", "Error (unknown command): setscore"},
      {"lift e2\n", "Error (unknown command): lift"},
      {"put e4\n", "Error (unknown command): put"},
      {"hover e4\n", "Error (unknown command): hover"},
      {"partner Some Body\n", "Error (unknown command): partner"},
      {"ptell go e2e4 now\n", "Error (unknown command): ptell"},
      {"holding [PPQ] [R] BR\n", "Error (unknown command): holding"},
      // Words of other hosts, no moves: the moves later on the line go with them.
      {"ponder off\n", "Error (unknown command): ponder"},
      {"depth 1\n", "Error (unknown command): depth"},
      {"lookahead e2e4 e7e5\n", "Error (unknown command): lookahead"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    RunResult r = runTarvelInput("xboard\nprotover 2\n" + std::string(c.input) + "ping 9\nquit\n");
    EXPECT_EQ(r.exitCode, 0);
    std::string out = xboardDialogue(r.out);
    EXPECT_EQ(out.find("Illegal move"), std::string::npos) << out;
    EXPECT_NE(out.find("\npong 9\n"), std::string::npos) << out;
    if (*c.reply) {
      EXPECT_NE(out.find(std::string("\n") + c.reply + "\n"), std::string::npos) << out;
    }
    for (const std::string& line : splitLines(out.substr(FEATURES.size() + 1)))
      EXPECT_TRUE(line.empty() || line == c.reply || line == "pong 9") << line;
  }
}

TEST(FrontendProtocol, FreeTextIsReadWhole) {
  struct Case {
    const char* input;
    const char* log;  // the line that shows the text was read
  } cases[] = {
      {"name Alice\n", "name = Alice"},
      {"name Deep Thinker 2\n", "name = Deep Thinker 2"},
      {"name   e2e4 d7d5  \n", "name = e2e4 d7d5"},
      {"result 1-0 {White mates}\n", "result = 1-0 {White mates}"},
      {"result 0-1 {White resigns; e2e4 was a blunder}\n",
       "result = 0-1 {White resigns; e2e4 was a blunder}"},
      // Nothing after the word: the text is the next line.
      {"name\nBob Smith\n", "name = Bob Smith"},
      {"name \t \r\n  Bob Smith \r\n", "name = Bob Smith"},
      {"result\n1-0 {White mates}\n", "result = 1-0 {White mates}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string dir = makeScratchDir();
    RunResult r = runTarvelInput("xboard\n" + std::string(c.input) + "board\nquit\n", dir);
    std::string out = xboardDialogue(r.out);
    EXPECT_EQ(out, "\n\n" + boardText(INITIAL_PLACEMENT) + "\n\n");
    std::vector<std::string> log = logLines(dir);
    expectLogInOrder(log, {c.log, "entree: board"});
    for (const std::string& line : log)
      EXPECT_EQ(line.rfind("Blanc (", 0), std::string::npos) << line;
  }
}

// A word shaped like a move (two squares, maybe a fifth letter) is taken as one under
// the protocol too; at the console every word that is no command is a move.
TEST(FrontendProtocol, MoveShapedWordsAndTheConsole) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;  // the dialogue, start-up lines left out
  } cases[] = {
      {"no such move", "xboard\ne2e5\n", "\nIllegal move: e2e5\n"},
      {"no piece there", "xboard\ne3e4\n", "\nIllegal move (parsing): e3e4\n"},
      {"the other side's piece, a capital letter", "xboard\ne7e8Q\n",
       "\nIllegal move (parsing): e7e8Q\n"},
      {"two moves on one line, both played", "xboard\nforce\ne2e4 e7e5\n", "\n\ne2e4\ne7e5\n"},
      {"console: words are moves", "ponder off\n",
       "Illegal move (parsing): ponder\nBlanc (1): Illegal move (parsing): off\nBlanc (1): "},
      {"console: the text on the next line", "name\nBob Smith\nboard\n",
       "\nBlanc (1): " + boardText(INITIAL_PLACEMENT) + "\nBlanc (1): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runTarvelInput(c.input + "quit\n");
    EXPECT_EQ(r.exitCode, 0);
    bool protocol = c.input.rfind("xboard", 0) == 0;
    std::string out = protocol ? xboardDialogue(r.out) : dialogue(r.out);
    EXPECT_EQ(out, (protocol ? "" : "Blanc (1): ") + c.expected + "\n");
  }
}

TEST(FrontendProtocol, MateScoresCountMoves) {
  struct Case {
    int score, moves, shown;
  } cases[] = {
      {29998, 1, 100001},    {29996, 2, 100002},    {29950, 25, 100025}, {29949, 0, 29949},
      {-29997, -1, -100001}, {-29995, -2, -100002}, {-29949, 0, -29949}, {0, 0, 0},
      {-150, 0, -150},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mateInMoves(c.score), c.moves) << c.score;
    EXPECT_EQ(xboardScore(c.score), c.shown) << c.score;
  }
}

// Mates in the protocol's count on every line a host reads; the console keeps the
// search's own score.
TEST(FrontendProtocol, MateLinesInProtocolAndConsole) {
  RunResult r = runTarvelInput(
      "xboard\npost\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\nnowhisper\ngo\nquit\n");
  std::string out = xboardDialogue(r.out);
  // The final line's depth is one below the iteration that found the mate.
  EXPECT_TRUE(std::regex_search(out, std::regex("\n1 100001 [0-9]+ [0-9]+ a1a8 \nMate\n0 100001 "
                                                "[0-9]+ [0-9]+ a1a8 \nmove a1a8\n")))
      << out;
  r = runTarvelInput("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\ngo\nquit\n");
  EXPECT_NE(r.out.find("  299.98 a1a8 \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("s:  299.98"), std::string::npos) << r.out;
}

// The thinking lines of an engine turn in either dialect, by kind.
struct ThinkingLines {
  int best = 0, failed = 0, mate = 0;
};

ThinkingLines thinkingLines(const std::string& out) {
  static const std::regex protocolLine("-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ .*");
  static const std::regex consoleLine("\\[[0-9]+\\] \\( *[0-9]+/[0-9]+\\)  n: ");
  ThinkingLines found;
  for (const std::string& line : splitLines(out)) {
    // At the console the progress of the root moves comes before it on its line.
    if (line.size() >= 4 && line.compare(line.size() - 4, 4, "Mate") == 0)
      found.mate++;
    else if (!line.empty() && (line.back() == '!' || line.back() == '?'))
      found.failed++;
    else if (std::regex_match(line, protocolLine) || std::regex_search(line, consoleLine))
      found.best++;
  }
  return found;
}

// Under the protocol the engine thinks aloud only between post and nopost; the console
// shows its thinking unasked. The position fails high at depth 2 and mates at depth 3,
// past the first input poll: the next words wait for the move.
TEST(FrontendProtocol, ThinkingLinesOnlyAfterPost) {
  struct Case {
    const char* name;
    const char* words;
    bool shown;
  } cases[] = {
      {"xboard: none of any kind", "xboard\n", false},
      {"post: best lines, fail high, Mate and the final line", "xboard\npost\n", true},
      {"nopost: none again", "xboard\npost\nnopost\n", false},
      {"the console: shown unasked", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LiveProgram engine = startTarvel(makeScratchDir());
    sendText(engine, std::string(c.words) +
                         "nowhisper\nsetboard r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - "
                         "- 1 1\nsd 5\ngo\n");
    EXPECT_TRUE(waitForOutput(engine, "ove d5d8\n", 30)) << engine.received;
    sendText(engine, "quit\n");
    EXPECT_EQ(finishTarvel(engine, 10), 0);
    ThinkingLines found = thinkingLines(engine.received);
    EXPECT_EQ(found.best > 0, c.shown) << engine.received;
    EXPECT_EQ(found.failed > 0, c.shown) << engine.received;
    EXPECT_EQ(found.mate > 0, c.shown) << engine.received;
  }
}

// Two engines started together in one directory: each writes a file of its own. The
// exclusive creation decides, whichever engine logs first.
TEST(FrontendProtocol, LogsOnePerGameAndNeverShared) {
  std::string dir = makeScratchDir();
  RunOptions a, b;
  a.workDir = b.workDir = dir;
  a.input = "xboard\nnew\nforce\ne2e4\nname Alice\nquit\n";
  b.input = "xboard\nnew\nforce\nd2d4\nname Bob\nquit\n";
  std::thread first([&] { runTarvel(a); });
  std::thread second([&] { runTarvel(b); });
  first.join();
  second.join();
  std::string one = readFile(dir + "/game.001"), two = readFile(dir + "/game.002");
  EXPECT_FALSE(fileExists(dir + "/game.003"));
  bool aliceFirst = one.find("name = Alice") != std::string::npos;
  EXPECT_NE((aliceFirst ? one : two).find("name = Alice"), std::string::npos);
  EXPECT_EQ((aliceFirst ? one : two).find("name = Bob"), std::string::npos);
  EXPECT_NE((aliceFirst ? two : one).find("name = Bob"), std::string::npos);
  EXPECT_EQ((aliceFirst ? two : one).find("name = Alice"), std::string::npos);

  // A name taken between the choice and the first line is chosen again.
  std::string other = makeScratchDir();
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(other.c_str()), 0);
  chooseLogName();
  EXPECT_EQ(GameLog, "game.001");
  writeFile("game.001", "another engine's\n");
  logLine("mine");
  EXPECT_EQ(GameLog, "game.002");
  EXPECT_EQ(readFile("game.001"), "another engine's\n");
  EXPECT_EQ(readFile("game.002"), "mine\n");
  ASSERT_EQ(chdir(previous), 0);
  GameLog = "game.001";
}

TEST(FrontendProtocol, LogDirectoryAndNoLogs) {
  std::string dir = makeScratchDir(), logs = makeScratchDir();
  RunOptions options;
  options.workDir = dir;
  options.args = {"-log", logs};
  options.input = "xboard\nnew\nforce\ne2e4\nnew\ngo\nquit\n";
  RunResult r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fileExists(dir + "/game.001"));
  EXPECT_NE(readFile(logs + "/game.001").find("Blanc (1): e2e4"), std::string::npos);
  EXPECT_NE(readFile(logs + "/game.002").find("Demarrage."), std::string::npos);

  options.args = {"-nolog"};
  r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("\nmove "), std::string::npos);
  EXPECT_FALSE(fileExists(dir + "/game.001"));

  options.args = {"--help"};
  options.input = "";
  r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("-log DIRECTORY"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("-nolog"), std::string::npos) << r.out;
}

}  // namespace
