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

// xboard scans /usr/share/games/plugins and /usr/local/share/games/plugins only. In
// a mount namespace of its own the scratch prefix's share directory stands in for
// /usr/local/share; the words returned run a command there. Empty where no such
// namespace can be had (no unshare, no privilege).
std::vector<std::string> pluginDirectoryWrapper(const std::string& share) {
  std::string unshare = findProgram("unshare"), sh = findProgram("sh");
  if (unshare.empty() || sh.empty()) return {};
  std::vector<std::string> wrapper = {unshare, "--mount"};
  if (geteuid() != 0) wrapper.push_back("--map-root-user");
  wrapper.insert(
      wrapper.end(),
      {sh, "-c", "mount --bind \"$1\" /usr/local/share && shift && exec \"$@\"", "sh", share});
  std::vector<std::string> probe = wrapper;
  probe.push_back(findProgram("true"));
  std::string dir = makeScratchDir();
  if (runGroup(probe, dir, dir + "/probe.log", 60) != 0) return {};
  return wrapper;
}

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
  std::string pgnFile = dir + "/game.pgn", settings = dir + "/xboard.ini",
              log = dir + "/xboard.out", debug = dir + "/xboard.debug";
  std::vector<std::string> argv = pluginDirectoryWrapper(install.prefix + "/share");
  bool registers = !argv.empty();
  if (!registers)
    std::cout << "no mount namespace: xboard's registration of the entry is not checked\n";
  std::vector<std::string> match = headlessXboard(xvfbRun, xboard, pgnFile, debug);
  match.insert(match.end(), {"-autoInstall",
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
                             "true",
                             "-saveSettingsFile",
                             settings});
  argv.insert(argv.end(), match.begin(), match.end());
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
  // plugin directory: the engine is in xboard's menu.
  if (registers) {
    std::string saved = readFile(settings);
    size_t list = saved.find("-firstChessProgramNames {");
    ASSERT_NE(list, std::string::npos) << saved;
    size_t end = saved.find("\n}", list);
    EXPECT_NE(saved.substr(list, end - list).find("\n\"" + command + "\"\n"), std::string::npos)
        << saved.substr(list, end - list);
  }
}

}  // namespace
