// Attack tables, the rotated-occupancy square maps and the bit scan.
#pragma once

#include "position/types.h"

extern const int map90[64], unmap90[64];
extern const int diagLengthA1H8[64], diagShiftA1H8[64], diagIndexA1H8[64], mapA1H8[64],
    unmapA1H8[64];
extern const int diagLengthA8H1[64], diagShiftA8H1[64], diagIndexA8H1[64], mapA8H1[64],
    unmapA8H1[64];

extern Bitboard squareBit[64];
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
