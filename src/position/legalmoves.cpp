#include "position/legalmoves.h"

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

bool isLegalMove(int searchPly, const ScoredMove& entry, int side) {
  if (moveCaptured(entry.move) == KING) return false;
  makeMove(searchPly, entry, side);
  bool legal = !kingAttacked(side);
  unmakeMove(entry, side);
  return legal;
}

int generateLegalMoves(int searchPly, int side, MoveList& list) {
  generateAllMoves(searchPly, side, list);
  int kept = 0;
  for (int i = 0; i < list.count; i++)
    if (isLegalMove(searchPly, list.entries[i], side)) list.entries[kept++] = list.entries[i];
  list.count = kept;
  return kept;
}
