/*
 * Fills the look-up tables of the global pos that turn a square, and for sliders an occupancy
 * pattern, into a set of attacked squares. Everything rests on squareBit, so the single-bit sets
 * are filled first; the sliding tables are then derived from one table of attacks along a line of
 * eight. Square 0 is a8 and rows count downward, so White's pawns move toward lower numbers. The
 * costly tables are built on the first call only.
 */
#include "position/attacks.h"

#include <cstdlib>

#include "position/position.h"

namespace {

// Attacks of a slider at position p of a line of eight, given the line's occupancy m.
uint8_t lineAttacks[8][256];

// The first occupied square in each direction is included whatever its colour, so callers mask out
// their own men. With p = 3 and bits 1 and 5 occupied, the result is bits 1, 2, 4 and 5, or 0x36.
void buildLineAttacks() {
  for (int p = 0; p < 8; p++) {
    for (int m = 0; m < 256; m++) {
      int set = 0;
      for (int q = p - 1; q >= 0; q--) {
        set |= 1 << q;
        if (m & (1 << q)) break;
      }
      for (int q = p + 1; q < 8; q++) {
        set |= 1 << q;
        if (m & (1 << q)) break;
      }
      lineAttacks[p][m] = uint8_t(set);
    }
  }
}

void buildStepTable(Bitboard* table, const int* offsets, int limit) {
  for (int s = 0; s < 64; s++) {
    table[s] = 0;
    for (int i = 0; i < 8; i++) {
      int t = s + offsets[i];
      if (t < 0 || t > 63) continue;
      // An offset that runs over the board's edge lands far off in row or file: king step +1 from
      // 7 gives 8, seven files away, and is dropped.
      if (std::abs(rowOf(s) - rowOf(t)) <= limit && std::abs(fileOf(s) - fileOf(t)) <= limit)
        table[s] |= squareBit[t];
    }
  }
}

void buildSlidingTables() {
  for (int s = 0; s < 64; s++) {
    int r = rowOf(s), f = fileOf(s);
    for (int m = 0; m < 256; m++) {
      pos.rankAttacks[s][m] = Bitboard(lineAttacks[f][m]) << (8 * r);
      Bitboard fileSet = 0;
      // Bit k of a file's occupancy stands for row k, matching the byte that rookAttacks takes
      // from occupied90.
      for (int k = 0; k < 8; k++)
        if (lineAttacks[r][m] & (1 << k)) fileSet |= squareBit[8 * k + f];
      pos.fileAttacks[s][m] = fileSet;
    }
    for (int m = 0; m < (1 << diagLengthA1H8[s]); m++) {
      // The line table assumes eight squares, so on a shorter diagonal its bits run past the end;
      // unmasked they would map onto the next diagonal. For square 2 (length 3, index 2) and an
      // empty line, 0xFB is cut to 0x03, which maps to squares 16 and 9.
      int line = lineAttacks[diagIndexA1H8[s]][m] & ((1 << diagLengthA1H8[s]) - 1);
      Bitboard set = 0;
      for (int k = 0; k < 8; k++)
        if (line & (1 << k)) set |= squareBit[unmapA1H8[diagShiftA1H8[s] + k]];
      pos.a1h8Attacks[s][m] = set;
    }
    for (int m = 0; m < (1 << diagLengthA8H1[s]); m++) {
      int line = lineAttacks[diagIndexA8H1[s]][m] & ((1 << diagLengthA8H1[s]) - 1);
      Bitboard set = 0;
      for (int k = 0; k < 8; k++)
        if (line & (1 << k)) set |= squareBit[unmapA8H1[diagShiftA8H1[s] + k]];
      pos.a8h1Attacks[s][m] = set;
    }
  }
}

// The order matters: pinnedPieces takes indices below 4 as upward steps and odd indices as
// diagonals.
const int RAY_STEPS[8] = {1, 7, 8, 9, -1, -7, -8, -9};

void buildRays() {
  for (int d = 0; d < 8; d++) {
    int step = RAY_STEPS[d];
    int fileStep = (step == 1 || step == 9 || step == -7)    ? 1
                   : (step == -1 || step == 7 || step == -9) ? -1
                                                             : 0;
    for (int s = 0; s < 64; s++) {
      Bitboard set = 0;
      int t = s;
      while (true) {
        int next = t + step;
        if (next < 0 || next > 63) break;
        // A file that jumps from one edge to the other means the step has wrapped, as from 7 to 8
        // with +1, so the ray ends.
        if (fileStep == 1 && fileOf(next) == 0) break;
        if (fileStep == -1 && fileOf(next) == 7) break;
        set |= squareBit[next];
        t = next;
      }
      pos.rays[d][s] = set;
    }
  }
}

// Gives the single step that leads from a toward b, or 0 when they are equal or share no line; men
// between them play no part. From 60 to 39 the row falls by 3 and the file rises by 3, giving -7.
int stepBetween(int a, int b) {
  int dr = rowOf(b) - rowOf(a), df = fileOf(b) - fileOf(a);
  if (a == b) return 0;
  if (dr == 0) return df > 0 ? 1 : -1;
  if (df == 0) return dr > 0 ? 8 : -8;
  if (std::abs(dr) == std::abs(df)) {
    if (dr > 0) return df > 0 ? 9 : 7;
    return df > 0 ? -7 : -9;
  }
  return 0;
}

}  // namespace

// Static initialisers may run before the run-time's own, hence the explicit init.
static bool detectPopcnt() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
extern const bool cpuHasPopcnt = detectPopcnt();

Bitboard squareBit[64];
Bitboard squareBit90[64], squareBitA1H8[64], squareBitA8H1[64];
void fillSquareBits() {
  // Constants: every set-up of a position asks for them, the first fills them.
  static bool filled = false;
  if (filled) return;
  filled = true;
  for (int s = 0; s < 64; s++) {
    squareBit[s] = Bitboard(1) << s;
    squareBit90[s] = Bitboard(1) << map90[s];
    squareBitA1H8[s] = Bitboard(1) << mapA1H8[s];
    squareBitA8H1[s] = Bitboard(1) << mapA8H1[s];
  }
}

int rayIndex(int step) {
  for (int d = 0; d < 8; d++)
    if (RAY_STEPS[d] == step) return d;
  return -1;
}

namespace {

// Built once: clearPosition leaves the tables of the Position as they are.
bool tablesBuilt = false;

void computeAttackTables() {
  static const int KNIGHT_OFFSETS[8] = {17, 15, 10, 6, -6, -10, -15, -17};
  static const int KING_OFFSETS[8] = {9, 8, 7, 1, -1, -7, -8, -9};
  buildLineAttacks();
  for (int s = 0; s < 64; s++) {
    pos.whitePawnAttacks[s] = 0;
    pos.blackPawnAttacks[s] = 0;
    // Only the row with nothing ahead is left empty. White's entries on the last row are needed
    // although no pawn stands there: attackedBy reads them to find black pawns attacking, say, a
    // king on 60 from 51 or 53.
    if (s >= 8) {
      if (fileOf(s) != 0) pos.whitePawnAttacks[s] |= squareBit[s - 9];
      if (fileOf(s) != 7) pos.whitePawnAttacks[s] |= squareBit[s - 7];
    }
    if (s <= 55) {
      if (fileOf(s) != 0) pos.blackPawnAttacks[s] |= squareBit[s + 7];
      if (fileOf(s) != 7) pos.blackPawnAttacks[s] |= squareBit[s + 9];
    }
  }
  buildStepTable(pos.knightAttacks, KNIGHT_OFFSETS, 2);
  buildStepTable(pos.kingAttacks, KING_OFFSETS, 1);
  buildSlidingTables();
  buildRays();
  for (int a = 0; a < 64; a++)
    for (int b = 0; b < 64; b++) pos.direction[a][b] = stepBetween(a, b);
}

}  // namespace

void buildAttackTables() {
  fillSquareBits();
  if (!tablesBuilt) computeAttackTables();
  tablesBuilt = true;
  // Square 0 is light, so bit 0 belongs to this mask; both masks are set again on every call,
  // outside the guard.
  pos.lightSquares = 0xAA55AA55AA55AA55ull;
  pos.darkSquares = 0x55AA55AA55AA55AAull;
}
