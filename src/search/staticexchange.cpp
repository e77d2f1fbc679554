#include "search/staticexchange.h"

#include "position/attackquery.h"
#include "position/position.h"

namespace {

// Material values, the king's above any exchange: a king that takes a defended piece
// loses more than all the rest.
int value(int type) { return type == KING ? 2000 : MATERIAL_VALUE[type]; }

inline bool onLastRank(int square) { return square < 8 || square > 55; }

// A piece that leaves square uncovers the sliders behind it on its line to target.
Bitboard uncovered(int square, int target, Bitboard set) {
  int step = pos.direction[square][target];
  return step != 0 ? addXrayAttackers(square, step, set) : set;
}

}  // namespace

int exchangeValue(Move move) {
  int from = moveFrom(move), to = moveTo(move);
  int side = pos.board[from] > 0 ? WHITE : BLACK;
  // gain[d]: what the side making capture d nets from there on if it is the last.
  int gain[34];
  int promotion = movePromotion(move);
  gain[0] = value(moveCaptured(move));
  int onSquare = value(movePiece(move));
  if (promotion) {
    gain[0] += value(promotion) - value(PAWN);
    onSquare = value(promotion);
  }
  Bitboard used = squareBit[from];
  Bitboard attackers = attackersOf(to, WHITE) | attackersOf(to, BLACK);
  attackers = uncovered(from, to, attackers);
  if (moveIsEnPassant(move)) {
    int taken = side == WHITE ? to + 8 : to - 8;
    used |= squareBit[taken];
    attackers = uncovered(taken, to, attackers);
  }
  attackers &= ~used;
  int d = 0;
  for (int mover = side ^ 1; d < 32; mover ^= 1) {
    int type = 0;
    int square = leastValuableAttacker(attackers, mover, &type);
    if (square < 0) break;
    d++;
    gain[d] = onSquare - gain[d - 1];
    onSquare = value(type);
    if (type == PAWN && onLastRank(to)) {
      gain[d] += value(QUEEN) - value(PAWN);
      onSquare = value(QUEEN);
    }
    used |= squareBit[square];
    attackers = uncovered(square, to, attackers) & ~used;
  }
  // Each side takes back only when that is better for it than stopping.
  for (; d > 0; d--)
    if (-gain[d] < gain[d - 1]) gain[d - 1] = -gain[d];
  return gain[0];
}

bool seeAtLeast(Move move, int threshold) {
  int won = value(moveCaptured(move));
  int promotion = movePromotion(move);
  if (promotion) won += value(promotion) - value(PAWN);
  // Even a free capture does not reach the threshold.
  if (won < threshold) return false;
  // Losing the mover at once still leaves enough.
  int risked = value(promotion ? promotion : movePiece(move));
  if (won - risked >= threshold) return true;
  return exchangeValue(move) >= threshold;
}
