// Pseudo-legal move generation in the engine's fixed order.
#pragma once

#include "position/position.h"

inline void addMove(MoveList& list, ScoredMove entry) {
  if (list.count < MOVE_LIST_SIZE) list.entries[list.count++] = entry;
}

// Appends the captures of side; searchPly selects the en-passant square.
void generateCaptures(int searchPly, int side, MoveList& list);
// Appends castling, quiet piece moves, pawn steps and non-capturing promotions of side.
void generateQuiets(MoveList& list, int side);

// Squares side's pawns in the set step to, and the double steps onward from those.
inline Bitboard pawnSingleSteps(Bitboard pawns, int side) {
  return (side ? pawns >> 8 : pawns << 8) & pos.emptySquares;
}
inline Bitboard pawnDoubleSteps(Bitboard singleSteps, int side) {
  return (side ? (singleSteps & pos.whiteDoubleStepRank) >> 8
               : (singleSteps & pos.blackDoubleStepRank) << 8) &
         pos.emptySquares;
}

// Squares side's pawns in the set attack toward the a-file and toward the h-file.
inline Bitboard pawnCapturesWest(Bitboard pawns, int side) {
  return side ? (pawns & ~FILE_A) >> 9 : (pawns & ~FILE_A) << 7;
}
inline Bitboard pawnCapturesEast(Bitboard pawns, int side) {
  return side ? (pawns & ~FILE_H) >> 7 : (pawns & ~FILE_H) << 9;
}

// The square side may take en passant on at searchPly, as a set (empty for none).
Bitboard enPassantTarget(int searchPly, int side);

// Appends the moves of side whose legality no set of squares settles: the king's
// moves, castling and en-passant captures.
void generateKingMovesAndEnPassant(int searchPly, int side, MoveList& list);
