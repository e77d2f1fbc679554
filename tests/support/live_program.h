// A running tarvel that a test talks to over time: input sent in pieces, output
// awaited, signals between. Standard error goes to stderr.txt in its directory.
#pragma once

#include <sys/types.h>

#include <string>

struct LiveProgram {
  pid_t pid = -1;
  int input = -1, output = -1;
  std::string dir;
  std::string received;  // standard output so far
};

// Starts the built tarvel in dir; with nonBlockingInput its standard input is a pipe
// with O_NONBLOCK set, as some hosts and wrappers hand it over.
LiveProgram startTarvel(const std::string& dir, bool nonBlockingInput = false);
void sendText(LiveProgram& program, const std::string& text);
// Reads standard output until text has appeared (true) or the seconds have passed.
bool waitForOutput(LiveProgram& program, const std::string& text, double seconds);
// Closes standard input, reads the rest of the output and waits for the end:
// the exit code, or -1 when the program was killed or had to be killed.
int finishTarvel(LiveProgram& program, double seconds);
