/*
 * Finds legal moves by generating pseudo-legal ones, playing a candidate on the global Position,
 * testing the mover's king and taking it back. checkGameMove goes the same way from typed text:
 * the parsed word only picks a generated entry, and that entry is what gets tried and returned.
 */
#include "position/legalmoves.h"

#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/movetext.h"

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
  // kept never passes i, so compacting in place overwrites only entries already tested and keeps
  // their order.
  for (int i = 0; i < list.count; i++)
    if (isLegalMove(searchPly, list.entries[i], side)) list.entries[kept++] = list.entries[i];
  list.count = kept;
  return kept;
}

bool findLegalMove(int searchPly, Move move, int side, ScoredMove* found) {
  MoveList list;
  generateAllMoves(searchPly, side, list);
  for (int i = 0; i < list.count; i++) {
    if (list.entries[i].move != move) continue;
    if (!isLegalMove(searchPly, list.entries[i], side)) return false;
    *found = list.entries[i];
    return true;
  }
  return false;
}

MoveCheck checkGameMove(const char* word, int side, ScoredMove* found) {
  Move parsed;
  if (!parseCoordinateMove(word, side, &parsed)) return MOVE_NOT_PARSED;
  static MoveList list;
  generateAllMoves(1, side, list);
  // Only the bits in key are compared: for an en-passant capture the parser sees an empty target,
  // while the generated word carries a captured pawn and EP_FLAG, so whole words would differ.
  const Move key = 63 | (63 << 6) | (15u << 22);
  int index = -1;
  for (int i = 0; i < list.count && index < 0; i++)
    if ((list.entries[i].move & key) == (parsed & key)) index = i;
  if (index < 0 || pos.ply >= GAME_PLY_LIMIT) return MOVE_NOT_FOUND;
  *found = list.entries[index];
  // Tried at ply 0, the root's en-passant entries of ply 1 must stay as they are.
  int rootWhite = pos.epAfterWhite[1], rootBlack = pos.epAfterBlack[1];
  // makeMove at ply 0 writes the mover's entry of ply 1, one of the two saved above.
  bool legal = isLegalMove(0, *found, side);
  pos.epAfterWhite[1] = rootWhite;
  pos.epAfterBlack[1] = rootBlack;
  return legal ? MOVE_LEGAL : MOVE_LEAVES_KING_ATTACKED;
}
