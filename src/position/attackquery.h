// Questions about attacks on the current Position, answered from the bitboards.
#pragma once

#include "position/attacks.h"
#include "position/position.h"

// Byte k of a set (x86 is little-endian): the row's occupancy read with one load,
// where i386 would shift all 64 bits to reach it.
inline unsigned byteOf(const Bitboard& b, int k) {
  return reinterpret_cast<const unsigned char*>(&b)[k];
}

inline Bitboard rookAttacks(int square) {
  return pos.rankAttacks[square][byteOf(pos.occupied, rowOf(square))] |
         pos.fileAttacks[square][byteOf(pos.occupied90, 7 - fileOf(square))];
}

inline Bitboard bishopAttacks(int square) {
  return pos.a1h8Attacks[square][(pos.occupiedA1H8 >> diagShiftA1H8[square]) &
                                 ((1u << diagLengthA1H8[square]) - 1)] |
         pos.a8h1Attacks[square][(pos.occupiedA8H1 >> diagShiftA8H1[square]) &
                                 ((1u << diagLengthA8H1[square]) - 1)];
}

// Type of an attacker of side on square (pawn first, king last), 0 for none.
int attackedBy(int square, int side);
// Non-zero when side's king is attacked.
int inCheck(int side);
// Every piece of side that attacks square.
Bitboard attackersOf(int square, int side);
// set plus the sliders that see the target through square once its piece has left;
// step points from square toward the target.
Bitboard addXrayAttackers(int square, int step, Bitboard set);
// The square of side's least valuable piece in set (pawn first, king last), or -1;
// its type goes to *type when asked for.
int leastValuableAttacker(Bitboard set, int side, int* type = nullptr);
// Pieces of side that stand alone between side's king and an enemy slider on one
// line: such a piece may only move along that line.
Bitboard pinnedPieces(int side);

// Whether side's move m, not yet made, keeps side's king safe by its geometry alone:
// out of check, a piece on no line through its own king cannot expose the king by
// moving (en passant also takes a pawn off another square, so it never qualifies).
inline bool movesOffKingLines(Move m, int side) {
  int king = side ? pos.whiteKingSquare : pos.blackKingSquare;
  return movePiece(m) != KING && !moveIsEnPassant(m) && pos.direction[king][moveFrom(m)] == 0 &&
         pos.board[king] == (side ? KING : -KING);
}

// inCheck(side) after side's move m has been made, for a side that was not in check
// before when wasInCheck is false: most moves then need no attack look-up at all.
inline bool kingAttackedAfter(Move m, int side, bool wasInCheck) {
  if (!wasInCheck && movesOffKingLines(m, side)) return false;
  return inCheck(side) != 0;
}

// inCheck(!side) after side's move m has been made, in a position whose side to
// move was not checking the other king before m. Then only the moved piece can give
// check, unless its square left a line through that king (a discovered check) or the
// move is a king's, a promotion or en passant: those take the full look-up.
inline bool enemyKingAttackedAfter(Move m, int side) {
  int king = side ? pos.blackKingSquare : pos.whiteKingSquare;
  int piece = movePiece(m), to = moveTo(m);
  if (piece == KING || movePromotion(m) || moveIsEnPassant(m) ||
      pos.direction[king][moveFrom(m)] != 0 || pos.board[king] != (side ? -KING : KING))
    return inCheck(!side) != 0;
  Bitboard reach = piece == PAWN     ? (side ? pos.whitePawnAttacks[to] : pos.blackPawnAttacks[to])
                   : piece == KNIGHT ? pos.knightAttacks[to]
                   : piece == BISHOP ? bishopAttacks(to)
                   : piece == ROOK   ? rookAttacks(to)
                                     : rookAttacks(to) | bishopAttacks(to);
  return (reach & squareBit[king]) != 0;
}
