#include "support/long_game.h"

#include <random>

#include "frontend/game.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"

namespace {

bool legalFor(const ScoredMove& entry, int side) {
  if (moveCaptured(entry.move) == KING) return false;
  makeMove(1, entry, side);
  int king = side == WHITE ? pos.whiteKingSquare : pos.blackKingSquare;
  bool legal = attackedBy(king, !side) == 0;
  unmakeMove(entry, side);
  return legal;
}

}  // namespace

std::vector<ScoredMove> legalGameMoves(int side) {
  static MoveList list;
  list.count = list.current = 0;
  generateCaptures(1, side, list);
  generateQuiets(list, side);
  std::vector<ScoredMove> legal;
  for (int i = 0; i < list.count; i++)
    if (legalFor(list.entries[i], side)) legal.push_back(list.entries[i]);
  return legal;
}

namespace {

// True when the move keeps the game going: a legal reply exists and no draw by rule.
bool keepsGameGoing(const ScoredMove& entry) {
  int side = sideToMove;
  playGameMove(entry, side);
  sideToMove = !side;
  bool going = !legalGameMoves(sideToMove).empty() && drawByRule() == 0;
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
    for (const ScoredMove& m : legalGameMoves(sideToMove)) {
      if (!keepsGameGoing(m)) continue;
      if (moveCaptured(m.move)) captures.push_back(m);
      else if (movePiece(m.move) == PAWN) pawnSteps.push_back(m);
      else quiet.push_back(m);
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
  std::vector<ScoredMove> last = legalGameMoves(sideToMove);
  if (!last.empty()) {
    char text[8];
    moveTextWithPromotion(last[0].move, text);
    words.push_back(text);
  }
  return words;
}
