// The root Makefile, as a distributed tester's worker runs it: make -j EXE=NAME
// CXX=... (with variables meant for other engines, such as EVALFILE), then NAME
// bench. Its engine must search exactly as the CMake build's does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/interface_run.h"
#include "support/run_program.h"

namespace {

// The last line of NAME bench, "N nodes M nps", and its N.
std::string benchLine(const std::string& program, const std::string& dir) {
  std::string out = dir + "/bench.out";
  if (runGroup({program, "bench"}, dir, out, 300) != 0) return "<bench failed>";
  std::vector<std::string> lines = splitLines(readFile(out));
  return lines.empty() ? "<no output>" : lines.back();
}

std::string nodes(const std::string& line) { return line.substr(0, line.find(' ')); }

TEST(RootMakefile, BuildsAnEngineWithTheBenchOfTheCMakeBuild) {
  if (TARVEL_SANITIZED) GTEST_SKIP() << "the sanitizers' engine is not the release build";
  std::string make = findProgram("make");
  ASSERT_FALSE(make.empty()) << "needs the Debian package make";
  std::string dir = makeScratchDir(), log = dir + "/make.log";
  std::string engine = dir + "/tarvel-worker";
  int code = runGroup({make, "-f", std::string(TARVEL_SOURCE_DIR) + "/Makefile", "-j4",
                       "EXE=" + engine, "OBJDIR=" + dir + "/objects",
                       std::string("CXX=") + TARVEL_CXX, "EVALFILE=" + dir + "/no-such.nnue"},
                      dir, log, 600);
  ASSERT_EQ(code, 0) << readFile(log);

  std::string built = benchLine(engine, makeScratchDir());
  std::string reference = benchLine(TARVEL_BINARY, makeScratchDir());
  EXPECT_EQ(built.find(" nodes "), nodes(built).size()) << built;
  EXPECT_EQ(nodes(built), nodes(reference)) << built << "\nCMake's engine: " << reference;
}

}  // namespace
