// Real games under a real interface: Debian's xboard, headless under Xvfb, runs a
// two-game match of Tarvel against Fairy-Max and saves the games as PGN; once with
// Tarvel speaking xboard, once as a UCI engine behind Debian's polyglot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/interface_run.h"
#include "support/pgn_games.h"
#include "support/run_program.h"

namespace {

// Two games at 40 moves in 15 seconds against Fairy-Max, Tarvel started by the
// command engine (a program and its arguments, as xboard's -fcp takes it); the
// games must end by the rules, with no forfeit, illegal move or false claim.
void twoFastGamesAgainstFairyMax(const std::string& engine) {
  std::string xvfbRun = findProgram("xvfb-run"), xboard = findProgram("xboard"),
              fairymax = findProgram("fairymax"), setarch = findProgram("setarch");
  ASSERT_FALSE(xvfbRun.empty() || xboard.empty() || fairymax.empty() || setarch.empty())
      << "needs the Debian packages xvfb, xauth, xboard, fairymax and util-linux";

  std::string dir = makeScratchDir();
  std::string tarvelDir = makeDir(dir + "/tarvel"), opponentDir = makeDir(dir + "/fairymax");
  // Debian's Fairy-Max crashes at random at its first search when its address space
  // is laid out at random (about half its runs here); without that it plays.
  std::string opponent = dir + "/fairymax.sh";
  writeFile(opponent,
            "#!/bin/sh\nexec " + setarch + " \"$(uname -m)\" -R " + fairymax + " \"$@\"\n");
  chmod(opponent.c_str(), 0755);

  std::string pgnFile = dir + "/games.pgn", log = dir + "/xboard.out";
  std::vector<std::string> argv =
      headlessXboard(xvfbRun, xboard, dir, pgnFile, dir + "/xboard.debug").argv;
  argv.insert(argv.end(), {"-fcp",
                           engine,
                           "-fd",
                           tarvelDir,
                           "-fn",
                           "Tarvel",
                           "-scp",
                           opponent,
                           "-sd",
                           opponentDir,
                           "-sn",
                           "Fairy-Max",
                           "-matchGames",
                           "2",
                           "-mps",
                           "40",
                           "-tc",
                           "0:15",
                           "-saveSettingsOnExit",
                           "false"});
  int code = runGroup(argv, dir, log, 600);
  std::string pgn = fileExists(pgnFile) ? readFile(pgnFile) : "";
  std::string context =
      "\nscratch: " + dir + "\nxboard output:\n" + readFile(log) + "\nPGN:\n" + pgn;
  ASSERT_NE(code, -1) << "the match did not end within 10 minutes" << context;
  EXPECT_EQ(code, 0) << context;

  std::vector<PgnGame> games = splitPgnGames(pgn);
  ASSERT_EQ(games.size(), 2u) << context;
  for (const PgnGame& game : games) {
    EXPECT_TRUE(game.result == "1-0" || game.result == "0-1" || game.result == "1/2-1/2")
        << "result \"" << game.result << "\"" << context;
    EXPECT_TRUE(game.white == "Tarvel" || game.black == "Tarvel") << context;
    EXPECT_GE(game.halfMoves, 20) << "a game this short ended by a fault" << context;
    EXPECT_EQ(gameFaults(game, "Tarvel"), "") << "ended \"" << game.termination << "\"" << context;
  }
  EXPECT_NE(games[0].white, games[1].white) << "colours alternate" << context;
}

TEST(XboardMatch, TwoFastGamesAgainstFairyMax) { twoFastGamesAgainstFairyMax(TARVEL_BINARY); }

// Debian's polyglot, a UCI-to-xboard adapter no one here wrote, runs Tarvel as a UCI
// engine: xboard speaks xboard to polyglot, polyglot speaks UCI to Tarvel.
TEST(UciMatch, TwoFastGamesThroughPolyglotAgainstFairyMax) {
  std::string polyglot = findProgram("polyglot");
  ASSERT_FALSE(polyglot.empty()) << "needs the Debian package polyglot";
  twoFastGamesAgainstFairyMax(polyglot + " -noini -ec " + TARVEL_BINARY);
}

}  // namespace
