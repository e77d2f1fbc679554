// The modern search beside the classic one: each way of choosing it and the refusals
// (its bench signature is pinned beside the classic one's, in uci_dialogue_test).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frontend_dialogue.h"

namespace {

// The total of the bench's "Nodes searched: N" line, or -1.
long long benchNodes(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("Nodes searched: ([0-9]+)"))) return -1;
  return std::stoll(m[1].str());
}

long long commandLineBench(const std::vector<std::string>& args) {
  RunOptions options;
  options.args = args;
  RunResult r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  return benchNodes(r.out);
}

// Each door to the modern search gives the bench of tarvel bench modern, and classic
// puts the classic bench back: the choice reaches the search, not only the reply.
TEST(ModernSearch, EachWayOfChoosingItReachesTheSearch) {
  long long classic = commandLineBench({"bench", "4"});
  long long modern = commandLineBench({"bench", "modern", "4"});
  ASSERT_GT(classic, 0);
  ASSERT_GT(modern, 0);
  ASSERT_NE(classic, modern);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* input;
    long long expected;
  } cases[] = {
      {"console word", {}, "search modern\nbench 4\n", modern},
      {"console word, any case", {}, "search MODERN\nbench 4\n", modern},
      {"console word back to classic", {}, "search modern\nsearch classic\nbench 4\n", classic},
      {"xboard option", {}, "xboard\noption Search=Modern\nbench 4\n", modern},
      {"xboard option back",
       {},
       "xboard\noption Search=Modern\noption Search=Classic\nbench 4\n",
       classic},
      {"command line", {"-search", "modern"}, "bench 4\n", modern},
      {"command line classic", {"-search", "Classic"}, "bench 4\n", classic},
      {"a refused choice keeps the one in force",
       {"-search", "modern"},
       "search fast\nbench 4\n",
       modern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.args = c.args;
    options.args.push_back("-nolog");
    options.input = std::string(c.input) + "quit\n";
    RunResult r = runTarvel(options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(benchNodes(r.out), c.expected);
  }
}

// UCI: the option chooses the search of the next go; the command line's choice is the
// same search.
TEST(ModernSearch, UciOptionAndCommandLineChooseTheSameSearch) {
  auto lastNodes = [](const std::vector<std::string>& args, const std::string& options) {
    RunOptions run;
    run.args = args;
    run.input = "uci\n" + options + "position startpos moves e2e4 e7e5\ngo depth 6\n";
    run.awaitOutput = "bestmove";
    run.inputAfterOutput = "quit\n";
    RunResult r = runTarvel(run);
    EXPECT_EQ(r.exitCode, 0);
    std::smatch m;
    std::string last;
    for (const std::string& line : splitLines(r.out))
      if (std::regex_search(line, m, std::regex(" nodes ([0-9]+) "))) last = m[1].str();
    return last;
  };
  std::string classic = lastNodes({}, "");
  std::string modern = lastNodes({}, "setoption name Search value Modern\n");
  ASSERT_FALSE(classic.empty());
  EXPECT_NE(modern, classic);
  EXPECT_EQ(lastNodes({"-search", "modern"}, ""), modern);
  EXPECT_EQ(lastNodes({"-search", "modern"}, "setoption name Search value classic\n"), classic);
}

TEST(ModernSearch, RefusedChoices) {
  struct Case {
    const char* input;
    const char* reply;
  } cases[] = {
      {"search fast\n", "Error (bad value): search fast (Classic or Modern)"},
      {"option Search=Fast\n", "Error (bad value): option Search=Fast (Classic or Modern)"},
      {"option Search=\n", "Error (bad value): option Search= (Classic or Modern)"},
      {"option Hash=64\n", "Error (unknown option): Hash"},
      {"option Search Modern\n", "Error (unknown option): Search Modern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RunResult r = runTarvelInput("xboard\n" + std::string(c.input) + "ping 3\nquit\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(xboardDialogue(r.out), std::string("\n") + c.reply + "\npong 3\n\n");
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-search", "fast"}, std::vector<std::string>{"-search"}}) {
    RunOptions options;
    options.args = args;
    options.input = "quit\n";
    RunResult r = runTarvel(options);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("-search: Classic or Modern expected"), std::string::npos) << r.err;
  }
}

// The xboard feature marks the choice in force.
TEST(ModernSearch, TheFeatureMarksTheChoiceInForce) {
  RunOptions options;
  options.args = {"-search", "modern", "-nolog"};
  options.input = "xboard\nprotover 2\nquit\n";
  RunResult r = runTarvel(options);
  EXPECT_NE(r.out.find("feature option=\"Search -combo Classic /// *Modern\"\n"), std::string::npos)
      << r.out;
}

}  // namespace
