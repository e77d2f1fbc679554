// What an xboard host sees: the handshake of each protocol version, the protocol words
// the engine does not act on (never an "Illegal move"), free-text arguments read whole,
// mate scores in moves, and the game logs one per game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "common/gamelog.h"
#include "frontend_dialogue.h"
#include "search/matescore.h"

namespace {

const std::string FEATURES =
    "feature done=0\n"
    "feature ping=1\nfeature setboard=1\nfeature myname=\"Tarvel 2.2.1\"\nfeature analyze=1\n"
    "feature sigint=0\nfeature sigterm=0\nfeature reuse=1\nfeature usermove=0\nfeature san=0\n"
    "feature time=1\nfeature colors=0\nfeature draw=0\nfeature variants=\"normal\"\n"
    "feature playother=0\nfeature nps=0\n"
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
      {"option Hash Size=64\n", "Error (unknown command): option"},
      {"exclude e2e4\n", "Error (unknown command): exclude"},
      {"include all\n", "Error (unknown command): include"},
      {"setscore 50 10\n", "Error (unknown command): setscore"},
      {"lift e2\n", "Error (unknown command): lift"},
      {"put e4\n", "Error (unknown command): put"},
      {"hover e4\n", "Error (unknown command): hover"},
      {"partner Some Body\n", "Error (unknown command): partner"},
      {"ptell go e2e4 now\n", "Error (unknown command): ptell"},
      {"holding [PPQ] [R] BR\n", "Error (unknown command): holding"},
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
      {"result 1-0 {White mates}\n", "Command: result"},
      {"result 0-1 {White resigns; e2e4 was a blunder}\n", "Command: result"},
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
      "xboard\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\nnowhisper\ngo\nquit\n");
  std::string out = xboardDialogue(r.out);
  // The final line's depth is one below the iteration that found the mate.
  EXPECT_TRUE(std::regex_search(out, std::regex("\n1 100001 [0-9]+ [0-9]+ a1a8 \nMate\n0 100001 "
                                                "[0-9]+ [0-9]+ a1a8 \nmove a1a8\n")))
      << out;
  r = runTarvelInput("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\ngo\nquit\n");
  EXPECT_NE(r.out.find("  299.98 a1a8 \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("s:  299.98"), std::string::npos) << r.out;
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
