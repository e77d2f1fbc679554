#include "eval/passedpawns.h"

#include <cstdlib>

#include "position/attacks.h"
#include "position/position.h"

namespace {

// By the pawn's steps from its home rank (1 to 5, the seventh rank being 5): pieces
// stop a passed pawn in the middle game, in the end game it costs one of them.
constexpr int MIDDLE_ADVANCE_BONUS[6] = {0, 3, 5, 10, 20, 35};
constexpr int END_ADVANCE_BONUS[6] = {0, 10, 20, 35, 60, 100};
// End game only: per step of king distance to the square in front, counted from the
// third step on.
constexpr int KING_DISTANCE_WEIGHT = 4;

int distance(int a, int b) {
  int rows = std::abs(rowOf(a) - rowOf(b)), files = std::abs(fileOf(a) - fileOf(b));
  return rows > files ? rows : files;
}

PhasedScore sideTerm(bool white, Bitboard passed) {
  Bitboard pawns = (white ? pos.whitePawns : pos.blackPawns) & passed;
  int ownKing = white ? pos.whiteKingSquare : pos.blackKingSquare;
  int enemyKing = white ? pos.blackKingSquare : pos.whiteKingSquare;
  PhasedScore score = {0, 0};
  for (Bitboard b = pawns; b; b &= b - 1) {
    int s = lowestSquare(b);
    int steps = white ? 6 - rowOf(s) : rowOf(s) - 1;
    if (steps <= 0) continue;
    int middle = MIDDLE_ADVANCE_BONUS[steps], end = END_ADVANCE_BONUS[steps];
    int front = white ? s - 8 : s + 8;
    if (steps >= 2)
      end += KING_DISTANCE_WEIGHT * (steps - 1) *
             (distance(enemyKing, front) - distance(ownKing, front));
    // A blocked pawn is worth half.
    if (pos.board[front] != 0) {
      middle /= 2;
      end /= 2;
    }
    score.middle += middle;
    score.end += end;
  }
  return score;
}

}  // namespace

PhasedScore passedPawnTerms(Bitboard passed) {
  return difference(sideTerm(true, passed), sideTerm(false, passed));
}
