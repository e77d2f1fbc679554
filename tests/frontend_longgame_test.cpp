// A game longer than 2,000 half-moves typed in force mode: every move up to the
// history's capacity is accepted, the next one is refused, and the program answers on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend_dialogue.h"
#include "position/types.h"
#include "support/long_game.h"

namespace {

TEST(FrontendLongGame, AcceptedUpToTheCapacityThenRefused) {
  std::vector<std::string> words = generateLongGame(GAME_PLY_LIMIT);
  ASSERT_EQ(words.size(), size_t(GAME_PLY_LIMIT) + 1);
  std::string input = "xboard\nforce\n", expected = "\n\n";
  for (int i = 0; i < GAME_PLY_LIMIT; i++) {
    input += words[i] + "\n";
    expected += words[i] + "\n";
  }
  const std::string& refused = words[GAME_PLY_LIMIT];
  input += refused + "\nping 1\nundo\n" + words[GAME_PLY_LIMIT - 1] + "\nquit\n";
  expected += "Illegal move: " + refused + "\npong 1\n" + words[GAME_PLY_LIMIT - 1] + "\n\n";
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput(input, dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(xboardDialogue(r.out), expected);
  std::vector<std::string> log = logLines(dir);
  expectLogInOrder(log, {"Blanc (1025): " + refused, "Illegal move: " + refused, "entree: ping"});
}

}  // namespace
