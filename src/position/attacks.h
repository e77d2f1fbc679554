// Attack tables, the rotated-occupancy square maps and the bit scan.
#pragma once

#include <array>

#include "position/types.h"

// Constant square maps of the rotated occupancies, each computed from its rule.
namespace squaremaps {

typedef std::array<int, 64> SquareMap;

// Start bit of each diagonal in the rotated numberings, diagonal 0 to 14.
constexpr int DIAG_START[15] = {0, 1, 3, 6, 10, 15, 21, 28, 36, 43, 49, 54, 58, 61, 63};

constexpr SquareMap inverse(const SquareMap& map) {
  SquareMap inv{};
  for (int s = 0; s < 64; s++) inv[map[s]] = s;
  return inv;
}

// Diagonals parallel to a1-h8 are numbered by row + file, from a8 (0) to h1 (14);
// those parallel to a8-h1 by row - file + 7, from h8 (0) to a1 (14).
constexpr int diagA1H8(int s) { return (s >> 3) + (s & 7); }
constexpr int diagA8H1(int s) { return (s >> 3) - (s & 7) + 7; }
constexpr int diagLength(int d) { return d <= 7 ? d + 1 : 15 - d; }
constexpr int minOf(int a, int b) { return a < b ? a : b; }

enum Kind {
  MAP90,
  LEN_A1H8,
  SHIFT_A1H8,
  INDEX_A1H8,
  MAP_A1H8,
  LEN_A8H1,
  SHIFT_A8H1,
  INDEX_A8H1,
  MAP_A8H1
};

constexpr SquareMap make(Kind kind) {
  SquareMap m{};
  for (int s = 0; s < 64; s++) {
    int r = s >> 3, f = s & 7;
    switch (kind) {
      case MAP90: m[s] = 8 * (7 - f) + r; break;
      case LEN_A1H8: m[s] = diagLength(diagA1H8(s)); break;
      case SHIFT_A1H8: m[s] = DIAG_START[diagA1H8(s)]; break;
      case INDEX_A1H8: m[s] = minOf(f, 7 - r); break;
      case MAP_A1H8: m[s] = DIAG_START[diagA1H8(s)] + minOf(f, 7 - r); break;
      case LEN_A8H1: m[s] = diagLength(diagA8H1(s)); break;
      case SHIFT_A8H1: m[s] = DIAG_START[diagA8H1(s)]; break;
      case INDEX_A8H1: m[s] = minOf(r, f); break;
      case MAP_A8H1: m[s] = DIAG_START[diagA8H1(s)] + minOf(r, f); break;
    }
  }
  return m;
}

}  // namespace squaremaps

inline constexpr squaremaps::SquareMap map90 = squaremaps::make(squaremaps::MAP90);
inline constexpr squaremaps::SquareMap unmap90 = squaremaps::inverse(map90);
inline constexpr squaremaps::SquareMap diagLengthA1H8 = squaremaps::make(squaremaps::LEN_A1H8);
inline constexpr squaremaps::SquareMap diagShiftA1H8 = squaremaps::make(squaremaps::SHIFT_A1H8);
inline constexpr squaremaps::SquareMap diagIndexA1H8 = squaremaps::make(squaremaps::INDEX_A1H8);
inline constexpr squaremaps::SquareMap mapA1H8 = squaremaps::make(squaremaps::MAP_A1H8);
inline constexpr squaremaps::SquareMap unmapA1H8 = squaremaps::inverse(mapA1H8);
inline constexpr squaremaps::SquareMap diagLengthA8H1 = squaremaps::make(squaremaps::LEN_A8H1);
inline constexpr squaremaps::SquareMap diagShiftA8H1 = squaremaps::make(squaremaps::SHIFT_A8H1);
inline constexpr squaremaps::SquareMap diagIndexA8H1 = squaremaps::make(squaremaps::INDEX_A8H1);
inline constexpr squaremaps::SquareMap mapA8H1 = squaremaps::make(squaremaps::MAP_A8H1);
inline constexpr squaremaps::SquareMap unmapA8H1 = squaremaps::inverse(mapA8H1);

extern Bitboard squareBit[64];
// The bit of a square in each rotated occupancy.
extern Bitboard squareBit90[64], squareBitA1H8[64], squareBitA8H1[64];
extern uint8_t msbTable[65536];

void buildBitScanTable();
void fillSquareBits();
// Fills the attack tables, rays and direction of the global Position.
void buildAttackTables();

// One set bit of a non-empty set: the highest of the lowest non-empty 16-bit group,
// high half first. Move generation order follows from it.
inline int bitScan(Bitboard b) {
  uint32_t high = uint32_t(b >> 32);
  if (high) {
    if (high & 0xFFFF) return 32 + msbTable[high & 0xFFFF];
    return 48 + msbTable[high >> 16];
  }
  uint32_t low = uint32_t(b);
  if (low & 0xFFFF) return msbTable[low & 0xFFFF];
  return 16 + msbTable[low >> 16];
}
