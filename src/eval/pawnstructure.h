// The pawn structure's cache: what the pawns alone decide, kept per structure for
// both evaluations.
#pragma once

#include "eval/phase.h"
#include "position/types.h"

// Rearmost pawn of each colour per file; entry f + 1 is file f, entries 0 and 9
// are the imaginary files beside the board. White's rearmost pawn has the largest
// row (0 when none), Black's the smallest (7 when none).
struct RearRows {
  int8_t white[10];
  int8_t black[10];
};

inline Bitboard fileSquares(int file) { return FILE_A << file; }

// The king zone (queen wing, file d, file e, king wing) of a king on the file.
inline int kingZone(int kingFile) { return kingFile <= 2 ? 0 : kingFile >= 5 ? 3 : kingFile - 2; }

// Everything that the pawns alone decide. Most nodes of a search share their pawns
// with many others, so each structure's pawn loops run once and the rest is a look-up.
struct PawnEntry {
  Bitboard whitePawns, blackPawns;  // the whole key: a hit is always the same pawns
  RearRows rear;
  Bitboard passed;  // passedPawns
  // The classic evaluation's terms, filled when it first asks.
  int8_t shelter[2][4];  // shelterTerm by colour (BLACK, WHITE) and king zone
  int16_t score;         // whitePawnTerms + blackPawnTerms: at most 100 a pawn, 64 pawns
  bool classicFilled;
  bool filled;
  // The modern evaluation's pawn terms, filled when it first asks; and its shelter
  // terms of each colour's king (BLACK, WHITE) for the square it last asked about.
  PhasedScore modern;
  bool modernFilled;
  PhasedScore cover[2];
  int8_t coverSquare[2];  // -1 when none
};

// The entry of the current pawns, its rear rows and passed pawns filled on a miss.
PawnEntry& pawnStructure();
// The entry with the classic evaluation's terms filled too.
const PawnEntry& classicPawnStructure();
// Empties the cache. Scores never depend on what it holds.
void clearPawnCache();
