#include "support/long_game.h"

#include <random>

#include "frontend/game.h"
#include "position/drawrules.h"
#include "position/position.h"
#include "support/engine_setup.h"

namespace {

// True when the move keeps the game going: a legal reply exists and no draw by rule.
bool keepsGameGoing(const ScoredMove& entry) {
  int side = sideToMove;
  playGameMove(entry, side);
  sideToMove = !side;
  bool going = !legalMovesOf(sideToMove).empty() && drawByRule() == NO_DRAW;
  undoMove();
  return going;
}

}  // namespace

// Mostly piece moves chosen at random; a pawn step (or, failing that, a capture)
// well before the fifty-move rule could end the game.
std::vector<std::string> generateLongGame(size_t halfMoves) {
  setUpGameState();
  std::mt19937 rng(20240611);
  std::vector<std::string> words;
  while (words.size() < halfMoves) {
    std::vector<ScoredMove> quiet, pawnSteps, captures;
    for (const ScoredMove& m : legalMovesOf(sideToMove)) {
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
  std::vector<ScoredMove> last = legalMovesOf(sideToMove);
  if (!last.empty()) {
    char text[8];
    moveTextWithPromotion(last[0].move, text);
    words.push_back(text);
  }
  return words;
}
