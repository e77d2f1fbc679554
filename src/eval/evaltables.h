// Piece-square tables and count-indexed bonuses of the static evaluation.
#pragma once

#include <cstdint>

// Indexed by square (a8 = 0 ... h1 = 63), written from White's side; a Black piece
// on square s reads the entry of s ^ 56.
extern const int16_t kingMiddleTable[64];
extern const int16_t kingEndTable[64];
extern const int16_t pawnTable[64];
extern const int16_t knightTable[64];
extern const int16_t bishopTable[64];

// Bonus for the bishop pair by the own pawn count, 0 to 8.
extern const int16_t bishopPairBonus[9];
// Outpost knight bonus by the number of own pawns defending it, 0 to 2.
extern const int16_t outpostBonus[3];

// Edit mode may put nine or more pawns of a colour on the board.
inline int pairBonusFor(int pawnCount) { return bishopPairBonus[pawnCount < 8 ? pawnCount : 8]; }
