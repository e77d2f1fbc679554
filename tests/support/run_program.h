// Runs the built tarvel with scripted standard input in a scratch directory.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when killed or timed out
  bool timedOut = false;
};

struct RunOptions {
  // The program and its first words, looked up on PATH; empty for the built tarvel.
  std::vector<std::string> command;
  std::vector<std::string> args;
  std::string input;
  // Variables set (or, with an empty value and unset listed, removed) for the run.
  std::map<std::string, std::string> env;
  std::vector<std::string> unsetEnv = {"TARVELHOME"};
  std::string workDir;  // empty: a fresh scratch directory
  double timeoutSeconds = 60;
  bool closeInput = true;  // close standard input after the script
  // When set, inputAfterOutput is written once standard output holds awaitOutput, and
  // only then is standard input closed: a dialogue that waits for a reply.
  std::string awaitOutput;
  std::string inputAfterOutput;
};

// A fresh empty directory under the test temp area; removed by nobody (the build tree's).
std::string makeScratchDir();
RunResult runTarvel(const RunOptions& options);
// Runs tarvel with the given input in dir (fresh scratch dir when empty).
RunResult runTarvelInput(const std::string& input, const std::string& dir = "");

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);
// The lines of a text, without their newlines.
std::vector<std::string> splitLines(const std::string& text);
// The lines of a text that start with prefix.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix);
