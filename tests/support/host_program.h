// Programs of the machine the tests drive: found on PATH (and in /usr/games, where
// Debian puts the games and xboard) and run as a process group with a deadline.
#pragma once

#include <string>
#include <vector>

// The program's path, or "" when it is nowhere.
std::string findProgram(const std::string& name);

// Runs argv in dir with HOME there too (xboard reads and writes its settings file
// in HOME), standard output and error to logFile, standard input empty, in a process
// group of its own so that a hung run is ended with everything it started. Returns
// the exit code, -1 on a timeout.
int runGroup(const std::vector<std::string>& argv, const std::string& dir,
             const std::string& logFile, double timeoutSeconds);
