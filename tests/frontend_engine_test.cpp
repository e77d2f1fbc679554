// The engine's turn as the interface sees it: thinking lines, the statistics line,
// the whisper, the move line with its promotion letter, and the log it leaves.
// Depth 1 keeps each search below the first input poll, so the script's next words
// cannot cut it short and the lines are those of a complete search.
#include <gtest/gtest.h>

#include <regex>

#include "frontend_dialogue.h"

namespace {

const char* const NUMBER = "-?[0-9]+";

struct EngineCase {
  const char* name;
  std::string input;  // after "xboard"
  std::string pattern;
  std::vector<std::string> log;
};

TEST(FrontendEngine, ProtocolTurns) {
  std::string n = NUMBER;
  std::string thinking = "(1 " + n + " " + n + " " + n + " [a-h1-8qrbn ]+\n)*";
  EngineCase cases[] = {
      {"reply to a user move, with whisper",
       "post\nsd 1\ne2e4\n",
       "\n\n" + thinking + "1 " + n + " " + n + " " + n + " ([a-h][1-8][a-h][1-8] )+\n" +
           "tellics whisper ply=1; eval= *" + n + "\\.[0-9]{2}; nps=[0-9]+k\n" +
           "move [a-h][1-8][a-h][1-8]\n\n",
       {"Blanc (1): e2e4", "Move - 1 ", "", "Transposition hits: ", "", "Refutation: ", "",
        "nps: ", "eps: ", "My move: ", "pvsresearch: ", ""}},
      {"no whisper, no thinking lines",
       "sd 1\nnowhisper\nnopost\ne2e4\n",
       "\n\n\nmove [a-h][1-8][a-h][1-8]\n\n",
       {}},
      {"go plays for the side to move, promotion letter on the move line and in the PV",
       "setboard 8/P6k/8/8/8/8/8/K7 w - - 0 1\nsd 1\nnowhisper\npost\ngo\n",
       "\n\n\n\ntellics set 1 Tarvel v2\\.2\\.1 VK\ntellics say Hello from Tarvel v2\\.2\\.1 VK\n" +
           thinking + "1 " + n + " " + n + " " + n + " a7a8q \nmove a7a8q\n\n",
       {}},
      {"analysis starts at once and plays nothing",
       "sd 1\nanalyze\ne2e4\nexit\n",
       "\n\n(?:[^m\n][^\n]*\n)+e2e4\n(?:[^m\n][^\n]*\n)*\n\n",
       {"Analyse.", "Blanc (1): e2e4", "Exit."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = makeScratchDir();
    RunResult r = runTarvelInput("xboard\n" + c.input + "quit\n", dir);
    EXPECT_EQ(r.exitCode, 0);
    std::string out = xboardDialogue(r.out);
    EXPECT_TRUE(std::regex_match(out, std::regex("\n" + c.pattern))) << out;
    std::vector<std::string> log = logLines(dir, "game.001");
    size_t at = 0;
    for (const auto& prefix : c.log) {
      while (at < log.size() && log[at].rfind(prefix, 0) != 0) at++;
      ASSERT_LT(at, log.size()) << "no log line starting with \"" << prefix << "\"";
      at++;
    }
  }
}

TEST(FrontendEngine, PromotionTextsKeepFourCharactersInTheLog) {
  std::string dir = makeScratchDir();
  RunResult r =
      runTarvelInput("xboard\nsetboard 8/P6k/8/8/8/8/8/K7 w - - 0 1\nsd 1\ngo\nquit\n", dir);
  EXPECT_NE(r.out.find("move a7a8q\n"), std::string::npos);
  std::vector<std::string> log = logLines(dir, "game.001");
  expectLogInOrder(log, {"Demarrage.", "My move: a7a8"});
}

TEST(FrontendEngine, ConsoleTurn) {
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput("sd 1\ne2e4\nquit\n", dir);
  EXPECT_EQ(r.exitCode, 0);
  std::string out = dialogue(r.out);
  std::string n = NUMBER;
  std::regex shape("Blanc \\(1\\): \nBlanc \\(1\\): [^]*\n\nd: 1 s: +" + n +
                   "\\.[0-9]{2} nps: [0-9]+ c: ([a-h][1-8][a-h][1-8] )+\n\nMy move "
                   "[a-h][1-8][a-h][1-8]\nBlanc \\(2\\): \n");
  EXPECT_TRUE(std::regex_match(out, shape)) << out;
  std::vector<std::string> log = logLines(dir);
  bool found = false;
  for (const auto& line : log)
    found = found ||
            std::regex_match(line, std::regex("d: 1 s: " + n + "\\.[0-9]{2} nps: [0-9]+ c: .*"));
  EXPECT_TRUE(found);
}

// After a game end the engine does not move; undo of the mating move lets the game go on.
TEST(FrontendEngine, NoTurnAfterTheGameHasEnded) {
  RunResult r = runTarvelInput("xboard\nsd 1\nforce\nf2f3\ne7e5\ng2g4\nd8h4\ngo\nquit\n");
  std::string out = xboardDialogue(r.out);
  EXPECT_EQ(out.substr(0, out.find("tellics")),
            "\n\n\nf2f3\ne7e5\ng2g4\nd8h4\n0-1 {Black mates}\n");
  EXPECT_NE(out.find("tellics say Hello from Tarvel v2.2.1 VK\n0-1 {Black mates}\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("move "), std::string::npos);
}

}  // namespace
