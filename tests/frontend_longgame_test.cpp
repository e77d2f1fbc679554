// A game longer than 2,000 half-moves typed in force mode: every move up to the
// history's capacity is accepted, the next one is refused, and the program answers on.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontend/game.h"
#include "frontend_dialogue.h"
#include "position/position.h"
#include "support/engine_setup.h"

namespace {

std::vector<ScoredMove> legalMoves(int side) { return legalMovesOf(side); }

// True when the move keeps the game going: a legal reply exists and no draw by rule.
bool keepsGameGoing(const ScoredMove& entry) {
  int side = sideToMove;
  playGameMove(entry, side);
  sideToMove = !side;
  bool going = !legalMoves(sideToMove).empty() && drawByRule() == 0;
  undoMove();
  return going;
}

// Mostly piece moves chosen at random; a pawn step (or, failing that, a capture)
// well before the fifty-move rule could end the game.
std::vector<std::string> generateLongGame(size_t halfMoves) {
  setUpGameState();
  std::mt19937 rng(20240611);
  std::vector<std::string> words;
  while (words.size() < halfMoves) {
    std::vector<ScoredMove> quiet, pawnSteps, captures;
    for (const ScoredMove& m : legalMoves(sideToMove)) {
      if (!keepsGameGoing(m)) continue;
      if (moveCaptured(m.move))
        captures.push_back(m);
      else if (movePiece(m.move) == PAWN)
        pawnSteps.push_back(m);
      else
        quiet.push_back(m);
    }
    const std::vector<ScoredMove>* pool = &quiet;
    if (pos.fiftyCount >= 60 || quiet.empty()) pool = pawnSteps.empty() ? &captures : &pawnSteps;
    if (pool->empty()) pool = !quiet.empty() ? &quiet : &captures;
    if (pool->empty()) break;
    ScoredMove chosen = (*pool)[rng() % pool->size()];
    char text[8];
    moveTextWithPromotion(chosen.move, text);
    words.push_back(text);
    playGameMove(chosen, sideToMove);
    sideToMove = !sideToMove;
  }
  // One more move, legal in the final position, for the refusal.
  std::vector<ScoredMove> last = legalMoves(sideToMove);
  if (!last.empty()) {
    char text[8];
    moveTextWithPromotion(last[0].move, text);
    words.push_back(text);
  }
  return words;
}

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
