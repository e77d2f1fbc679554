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

void fillSquareBits();
// Fills the attack tables, rays and direction of the global Position.
void buildAttackTables();

// One set bit of a non-empty set: the highest of the lowest non-empty 16-bit group,
// high half first. Move generation order follows from it. The highest bit of the
// group comes from bsr (__builtin_clz), which every x86 has.
inline int bitScan(Bitboard b) {
  uint32_t high = uint32_t(b >> 32);
  uint32_t half = high ? high : uint32_t(b);
  // With its low group empty, the half's highest bit is its high group's highest.
  uint32_t group = (half & 0xFFFF) ? (half & 0xFFFF) : half;
  // Selects, no branches: the bits of a set follow no pattern a predictor could learn.
  // ^ 31 turns clz back into bsr's own result.
  return (high ? 32 : 0) + (__builtin_clz(group) ^ 31);
}

// b without square s, a square of b. x86-64 clears it with one btr, off the chain of
// dependent scans; i386 has no 64-bit btr, and reads the bit from squareBit.
inline Bitboard withoutSquare(Bitboard b, int s) {
#if defined(__x86_64__)
  return b & ~(Bitboard(1) << s);
#else
  return b ^ squareBit[s];
#endif
}

// The lowest set square of a non-empty set, for loops whose order does not matter.
inline int lowestSquare(Bitboard b) {
#if defined(__x86_64__)
  return __builtin_ctzll(b);
#else
  // A 64-bit ctz on i386 is a library call; two bsf on the halves are not.
  uint32_t low = uint32_t(b);
  return low ? __builtin_ctz(low) : 32 + __builtin_ctz(uint32_t(b >> 32));
#endif
}

// The highest set square of a non-empty set.
inline int highestSquare(Bitboard b) {
#if defined(__x86_64__)
  return 63 - __builtin_clzll(b);
#else
  uint32_t high = uint32_t(b >> 32);
  return high ? 63 - __builtin_clz(high) : 31 - __builtin_clz(uint32_t(b));
#endif
}

// Whether the processor has popcnt, found at start-up: plain x86-64 and SSE2 x86
// may lack it, and there __builtin_popcountll is a library call.
extern const bool cpuHasPopcnt;

// Number of set squares: popcnt where the processor has it (asm, since the build
// targets processors without it), else an inline bit-parallel sum. The test of the
// flag always goes the same way, so it costs next to nothing.
inline int popCount(Bitboard b) {
#if defined(__x86_64__)
  if (cpuHasPopcnt) {
    Bitboard n;
    __asm__("popcnt %1, %0" : "=r"(n) : "r"(b) : "cc");
    return int(n);
  }
  b -= (b >> 1) & 0x5555555555555555ull;
  b = (b & 0x3333333333333333ull) + ((b >> 2) & 0x3333333333333333ull);
  b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((b * 0x0101010101010101ull) >> 56);
#else
  uint32_t lo = uint32_t(b), hi = uint32_t(b >> 32);
  if (cpuHasPopcnt) {
    uint32_t nlo, nhi;
    __asm__("popcnt %1, %0" : "=r"(nlo) : "r"(lo) : "cc");
    __asm__("popcnt %1, %0" : "=r"(nhi) : "r"(hi) : "cc");
    return int(nlo + nhi);
  }
  // The halves are summed per nibble before the one 32-bit multiply (each byte <= 16).
  lo -= (lo >> 1) & 0x55555555u;
  hi -= (hi >> 1) & 0x55555555u;
  lo = (lo & 0x33333333u) + ((lo >> 2) & 0x33333333u);
  hi = (hi & 0x33333333u) + ((hi >> 2) & 0x33333333u);
  uint32_t sum = ((lo + (lo >> 4)) & 0x0F0F0F0Fu) + ((hi + (hi >> 4)) & 0x0F0F0F0Fu);
  return int((sum * 0x01010101u) >> 24);
#endif
}
