// xboard and the installed engine-list entry: xboard registers the engine from the
// entry in its plugin directory, and plays a short game with the entry's engine
// line, the engine opening from the installed book.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>

#include "frontend_dialogue.h"
#include "support/installed.h"
#include "support/interface_run.h"
#include "support/pgn_games.h"

namespace {

// One game at depth 4 against the built engine, adjudicated a draw after 12 moves
// when nothing decides it before.
TEST(InstalledXboardMatch, EngineListEntryPlaysAGame) {
  std::string xvfbRun = findProgram("xvfb-run"), xboard = findProgram("xboard");
  ASSERT_FALSE(xvfbRun.empty() || xboard.empty())
      << "needs the Debian packages xvfb, xauth, xboard";
  Install install = installIntoScratch();
  ASSERT_EQ(install.exitCode, 0) << install.log;
  std::string command = engineLine(readFile(engineListPath(install.prefix)));
  ASSERT_FALSE(command.empty());

  std::string dir = makeScratchDir();
  std::string tarvelDir = makeDir(dir + "/tarvel"), opponentDir = makeDir(dir + "/opponent");
  std::string pgnFile = dir + "/game.pgn", log = dir + "/xboard.out", debug = dir + "/xboard.debug";
  // xboard scans /usr/share/games/plugins and /usr/local/share/games/plugins only: in
  // a mount namespace of its own it sees the scratch prefix's entry and no other.
  HeadlessXboard run =
      headlessXboard(xvfbRun, xboard, dir, pgnFile, debug, install.prefix + "/share");
  if (!run.isolated)
    std::cout << "no mount namespace: xboard's registration of the entry is not checked\n";
  std::vector<std::string>& argv = run.argv;
  argv.insert(argv.end(), {"-autoInstall",
                           "ALL",
                           "-fcp",
                           command,
                           "-fd",
                           tarvelDir,
                           "-fn",
                           "Tarvel",
                           "-scp",
                           TARVEL_BINARY,
                           "-sd",
                           opponentDir,
                           "-sn",
                           "Opponent",
                           "-matchGames",
                           "1",
                           "-mps",
                           "40",
                           "-tc",
                           "1",
                           "-searchDepth",
                           "4",
                           "-adjudicateDrawMoves",
                           "12",
                           "-matchPause",
                           "0",
                           "-saveSettingsOnExit",
                           "true"});
  int code = runGroup(argv, dir, log, 600);
  std::string pgn = fileExists(pgnFile) ? readFile(pgnFile) : "";
  std::string context =
      "\nscratch: " + dir + "\nxboard output:\n" + readFile(log) + "\nPGN:\n" + pgn;
  ASSERT_NE(code, -1) << "the game did not end within 10 minutes" << context;
  EXPECT_EQ(code, 0) << context;

  // xboard started the entry's engine line in the engine's directory.
  EXPECT_NE(readFile(debug).find("StartChildProcess (dir=\"" + tarvelDir + "\") " + command),
            std::string::npos)
      << context;
  std::vector<PgnGame> games = splitPgnGames(pgn);
  ASSERT_EQ(games.size(), 1u) << context;
  EXPECT_EQ(games[0].white, "Tarvel") << context;
  EXPECT_EQ(gameFaults(games[0], "Tarvel"), "")
      << "ended \"" << games[0].termination << "\"" << context;
  EXPECT_GE(games[0].halfMoves, 10) << context;

  // Its first move came from the installed book.
  if (TARVEL_HAS_BOOK) {
    std::string first;
    for (const std::string& line : allLogLines(tarvelDir))
      if (first.empty() && (line.rfind("Book move - ", 0) == 0 || line.rfind("Move - ", 0) == 0))
        first = line;
    EXPECT_EQ(first.rfind("Book move - temps: ", 0), 0u) << first << context;
  }

  // The settings saved at the end list the entry's engine line, as read from the
  // plugin directory, and nothing else: the engine is in xboard's menu, and neither a
  // user's settings nor an installed package's entry came in.
  if (run.isolated) {
    std::string saved = readFile(run.settingsFile);
    // xboard quotes a command that holds spaces.
    std::string listed = command.find(' ') == std::string::npos ? command : '"' + command + '"';
    EXPECT_EQ(savedEngineList(saved), std::vector<std::string>{listed}) << saved;
  }
}

}  // namespace
