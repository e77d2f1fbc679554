// Tarvel under python-chess's UCI client (the shared copy beside the source tree, or
// the one TARVEL_PYTHON_CHESS names): each check of tests/hosts/uci_client.py is a
// test here; all are skipped when python3 or the library is not there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/run_program.h"

namespace {

std::string pythonChessDir() {
  const char* named = getenv("TARVEL_PYTHON_CHESS");
  return named && *named ? named : std::string(TARVEL_SOURCE_DIR) + "/../shared/clients/python-chess";
}

// The check's exit code (77: the library is absent), its output in output.
int runCheck(const std::string& check, std::string* output) {
  std::string dir = makeScratchDir();
  std::string log = dir + "/check.out";
  std::string command = "cd '" + dir + "' && PYTHONPATH='" + pythonChessDir() +
                        "' python3 '" TARVEL_SOURCE_DIR "/tests/hosts/uci_client.py' '" +
                        TARVEL_BINARY "' " + check + " >'" + log + "' 2>&1";
  int status = system(command.c_str());
  *output = readFile(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class UciClient : public testing::TestWithParam<const char*> {};

TEST_P(UciClient, Check) {
  if (system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  if (!fileExists(pythonChessDir() + "/chess/engine.py"))
    GTEST_SKIP() << "python-chess is not in " << pythonChessDir();
  std::string output;
  int code = runCheck(GetParam(), &output);
  if (code == 77) GTEST_SKIP() << output;
  EXPECT_EQ(code, 0) << output;
  std::cout << output;
}

INSTANTIATE_TEST_SUITE_P(PythonChess, UciClient,
                         testing::Values("handshake", "play_fixed_time", "whole_game", "analysis",
                                         "isready_during_search", "mate_scores"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
