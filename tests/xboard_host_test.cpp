// xboard itself, headless under Xvfb with -debug, starting Tarvel against Tarvel from a
// FEN: the protocol-2 handshake spares xboard its feature timeout, the engine's own
// name reaches the PGN, the position goes over with setboard, and each engine leaves
// one log for its one game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/interface_run.h"
#include "support/pgn_games.h"
#include "support/run_program.h"

namespace {

// Milliseconds since xboard's start of the first debug line holding text, or -1.
long firstStamp(const std::string& debug, const std::string& text) {
  for (const std::string& line : splitLines(debug)) {
    long stamp;
    if (line.find(text) != std::string::npos && sscanf(line.c_str(), "%ld ", &stamp) == 1)
      return stamp;
  }
  return -1;
}

int gameLogCount(const std::string& dir) {
  int count = 0;
  for (int n = 1; n <= 9; n++) {
    char name[32];
    snprintf(name, sizeof name, "/game.%03d", n);
    count += fileExists(dir + name);
  }
  return count;
}

TEST(XboardHostMatch, HandshakeNameAndAGameFromAFen) {
  std::string xvfbRun = findProgram("xvfb-run"), xboard = findProgram("xboard");
  if (xvfbRun.empty() || xboard.empty()) GTEST_SKIP() << "needs xvfb and xboard";

  std::string dir = makeScratchDir();
  std::string whiteDir = makeDir(dir + "/white"), blackDir = makeDir(dir + "/black");
  const std::string fen = "r5k1/5ppp/8/8/8/8/1R6/1R4K1 w - - 0 1";  // mate in two
  writeFile(dir + "/start.fen", fen + "\n");
  std::string pgnFile = dir + "/game.pgn", debugFile = dir + "/xboard.debug";
  std::vector<std::string> argv = headlessXboard(xvfbRun, xboard, dir, pgnFile, debugFile).argv;
  argv.insert(argv.end(), {"-fcp", TARVEL_BINARY, "-fd", whiteDir, "-scp", TARVEL_BINARY, "-sd",
                           blackDir, "-matchGames", "1", "-mps", "40", "-tc", "0:15", "-lpf",
                           dir + "/start.fen", "-saveSettingsOnExit", "false"});
  int code = runGroup(argv, dir, dir + "/xboard.out", 300);
  std::string pgn = fileExists(pgnFile) ? readFile(pgnFile) : "";
  std::string debug = fileExists(debugFile) ? readFile(debugFile) : "";
  std::string context = "\nscratch: " + dir + "\nPGN:\n" + pgn;
  ASSERT_EQ(code, 0) << context;

  // xboard stamps its debug lines in milliseconds from its start.
  long firstMove = firstStamp(debug, "<first : move ");
  ASSERT_GE(firstMove, 0) << context;
  EXPECT_LT(firstMove, 2000) << "the first move came late: a feature timeout?" << context;
  EXPECT_GE(firstStamp(debug, ">first : setboard " + fen), 0) << context;
  EXPECT_GE(firstStamp(debug, ">second: setboard " + fen), 0) << context;
  for (const char* fault : {"Illegal move", "Error (", "Impossible move", "rejected"})
    EXPECT_EQ(firstStamp(debug, fault), -1) << fault << context;

  std::vector<PgnGame> games = splitPgnGames(pgn);
  ASSERT_EQ(games.size(), 1u) << context;
  EXPECT_EQ(games[0].white, "Tarvel 2.2.1") << context;
  EXPECT_EQ(games[0].black, "Tarvel 2.2.1") << context;
  EXPECT_EQ(games[0].result, "1-0") << context;
  EXPECT_NE(pgn.find("[FEN \"" + fen + "\"]"), std::string::npos) << context;
  EXPECT_EQ(gameLogCount(whiteDir), 1) << context;
  EXPECT_EQ(gameLogCount(blackDir), 1) << context;
}

}  // namespace
