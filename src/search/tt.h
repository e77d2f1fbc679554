// Transposition table: one table per side to move, one 16-byte slot per index.
#pragma once

#include <cstdint>

#include "position/types.h"

struct HashEntry {
  uint64_t data;
  uint64_t key;
};

struct TranspositionTable {
  HashEntry* tables[2];  // [0] White to move, [1] Black to move
  int32_t entryCount;
  int32_t mask;
};

enum { BOUND_NONE = 0, BOUND_EXACT = 1, BOUND_UPPER = 2, BOUND_LOWER = 3 };

extern TranspositionTable transTable;
extern int hits, collisions;

struct ProbeResult {
  Move move;
  int score;
  int bound;
};

// Allocates both arrays and prints the three size lines; false when memory is refused.
bool createTable(long long megabytes);
void clearTable();
void destroyTable();
// True on a usable entry: puts its move into hashMoves[ply] and fills result.
bool probeTable(int side, int depth, int ply, ProbeResult* result);
void storeLowerBound(int side, int depth, int score);
void storeNodeResult(int side, int depth, Move bestMove, int score, bool exact);
