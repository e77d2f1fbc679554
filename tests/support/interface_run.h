// Running a real interface headless: programs found where Debian puts them, a run in
// a process group of its own under a time limit.
#pragma once

#include <string>
#include <vector>

// A program from PATH, or from /usr/games where Debian puts the games and xboard.
std::string findProgram(const std::string& name);
double monotonicSeconds();
// Runs argv in dir with HOME there too (xboard reads and writes its settings file
// in HOME), output to logFile, in a process group of its own so that a hung match
// is ended with everything it started. Returns the exit code, -1 on a timeout.
int runGroup(const std::vector<std::string>& argv, const std::string& dir,
             const std::string& logFile, double timeoutSeconds);
std::string makeDir(const std::string& path);
// xboard headless under Xvfb, started in dir for a match: games saved to pgnFile,
// flags called, claims tested, every line in debugFile. The caller appends the
// engines and the control to argv; xboard takes its options in any order.
//
// Its settings are the test's own: read from and saved to settingsFile (dir's
// xboard.ini), which starts with empty engine lists and dated before any engine-list
// entry, as xboard adds the entries of its plugin directories newer than its settings.
// Where a mount namespace can be had (isolated), no user's settings are read at all:
// the system's settings file names ~/.xboardrc, found from the password database and
// not from HOME, and xboard reads it before its command line; in the namespace a copy
// without those lines stands in. With pluginShare, the plugin directories xboard scans
// are that prefix's only: it stands in for /usr/local/share, and
// /usr/share/games/plugins is empty.
struct HeadlessXboard {
  std::vector<std::string> argv;
  std::string settingsFile;
  bool isolated = false;
};
HeadlessXboard headlessXboard(const std::string& xvfbRun, const std::string& xboard,
                              const std::string& dir, const std::string& pgnFile,
                              const std::string& debugFile, const std::string& pluginShare = "");
// The entries of an engine list (-firstChessProgramNames) in saved xboard settings,
// one a line, the last one included; empty when the settings hold no list.
std::vector<std::string> savedEngineList(const std::string& settings);
