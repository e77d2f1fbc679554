/*
 * Decides legality by playing a generated move on the global Position, testing the mover's king
 * and taking the move back.
 */
#include "position/legalmove.h"

#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/movegen.h"

void generateAllMoves(int searchPly, int side, MoveList& list) {
  list.count = 0;
  list.current = 0;
  generateCaptures(searchPly, side, list);
  generateQuiets(list, side);
}

bool kingAttacked(int side) {
  Bitboard king = side == WHITE ? pos.whiteKing : pos.blackKing;
  if (!king) return false;
  int square = side == WHITE ? pos.whiteKingSquare : pos.blackKingSquare;
  return attackedBy(square, !side) != 0;
}

bool isLegalMove(const ScoredMove& entry, int side, int searchPly) {
  if (moveCaptured(entry.move) == KING) return false;
  // makeMove writes the mover's en-passant entry of searchPly + 1, and unmakeMove does not put the
  // old one back.
  makeMove(searchPly, entry, side);
  bool legal = !kingAttacked(side);
  unmakeMove(entry, side);
  return legal;
}

bool findLegalMove(Move move, int side, int searchPly, ScoredMove* found) {
  MoveList list;
  generateAllMoves(searchPly, side, list);
  for (int i = 0; i < list.count; i++) {
    if (list.entries[i].move != move) continue;
    // An equal move word means the same move, so one failed test settles the answer.
    if (!isLegalMove(list.entries[i], side, searchPly)) return false;
    *found = list.entries[i];
    return true;
  }
  return false;
}
