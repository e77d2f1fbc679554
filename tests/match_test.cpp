// Real games under a real interface: Debian's xboard, headless under Xvfb, runs a
// two-game match of Tarvel against Fairy-Max and saves the games as PGN.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/pgn_games.h"
#include "support/run_program.h"

namespace {

// A program from PATH, or from /usr/games where Debian puts the games and xboard.
std::string findProgram(const std::string& name) {
  std::string path = std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/games:/usr/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

double monotonicSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Runs argv in dir with HOME there too (xboard reads and writes its settings file
// in HOME), output to logFile, in a process group of its own so that a hung match
// is ended with everything it started. Returns the exit code, -1 on a timeout.
int runGroup(const std::vector<std::string>& argv, const std::string& dir,
             const std::string& logFile, double timeoutSeconds) {
  pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HOME", dir.c_str(), 1);
    if (!freopen(logFile.c_str(), "w", stdout) || !freopen(logFile.c_str(), "a", stderr))
      _exit(126);
    if (!freopen("/dev/null", "r", stdin)) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  setpgid(child, child);
  double deadline = monotonicSeconds() + timeoutSeconds;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (monotonicSeconds() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(200 * 1000);
  }
  // Whatever the match left behind (an engine that outlived xboard) goes too.
  kill(-child, SIGKILL);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string makeDir(const std::string& path) {
  mkdir(path.c_str(), 0755);
  return path;
}

TEST(XboardMatch, TwoFastGamesAgainstFairyMax) {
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
  std::vector<std::string> argv = {xvfbRun,
                                   "-a",
                                   xboard,
                                   "-fcp",
                                   TARVEL_BINARY,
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
                                   "-sgf",
                                   pgnFile,
                                   "-noGUI",
                                   "-xexit",
                                   "-autoCallFlag",
                                   "true",
                                   "-testClaims",
                                   "true",
                                   "-saveSettingsOnExit",
                                   "false",
                                   "-debug",
                                   "-nameOfDebugFile",
                                   dir + "/xboard.debug"};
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

}  // namespace
