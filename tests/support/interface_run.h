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
// xboard headless under Xvfb for a match: games saved to pgnFile, flags called,
// claims tested, every line in debugFile. The caller appends the engines and the
// control; xboard takes its options in any order.
std::vector<std::string> headlessXboard(const std::string& xvfbRun, const std::string& xboard,
                                        const std::string& pgnFile, const std::string& debugFile);
