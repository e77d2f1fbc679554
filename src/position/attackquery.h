// Questions about attacks on the current Position, answered from the bitboards.
#pragma once

#include "position/attacks.h"
#include "position/position.h"

inline Bitboard rookAttacks(int square) {
  return pos.rankAttacks[square][(pos.occupied >> (8 * rowOf(square))) & 255] |
         pos.fileAttacks[square][(pos.occupied90 >> (56 - 8 * fileOf(square))) & 255];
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
