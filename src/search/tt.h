// Transposition table: one table per side to move, one 16-byte slot per index (the
// modern search uses them in pairs).
#pragma once

#include <cstdint>

#include "position/types.h"

struct HashEntry {
  uint64_t data;
  uint64_t key;
};

struct TranspositionTable {
  HashEntry* tables[2];  // [0] White to move, [1] Black to move; 64-byte aligned
  void* blocks[2];       // what was allocated for each, to be freed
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

constexpr long long MAX_TABLE_MEGABYTES = 2047;

// Allocates both arrays and prints the three size lines (unless told not to: UCI has no
// such lines), replacing an earlier table.
// False, with nothing printed and the earlier table kept, for a size outside
// 1..MAX_TABLE_MEGABYTES or when memory is refused.
bool createTable(long long megabytes, bool printSizes = true);
// The megabytes the table in use was created with; 0 before the first one.
long long tableMegabytes();
// Entries per side for a size in megabytes: the largest power of two not above
// megabytes * 32768, computed in 64 bits.
int32_t tableEntryCount(long long megabytes);
// Zeroes both arrays; costs nothing when no slot was written since the last clear.
void clearTable();
bool tableNeedsClearing();
void destroyTable();
// True on a usable entry: puts its move into hashMoves[ply] and fills result.
bool probeTable(int side, int depth, int ply, ProbeResult* result);
// Starts loading side's slot for the current key, which a probe will read soon: the
// table is far larger than the caches, and the load would otherwise stall the probe.
void prefetchSlot(int side);
void storeLowerBound(int side, int depth, int score);
void storeNodeResult(int side, int depth, Move bestMove, int score, bool exact);

// The modern search's table, kept from one search to the next. A position may sit in
// either slot of an even-odd pair; a new position takes the slot worth less (one of an
// earlier search or empty, else the shallower), and a position's own entry of this
// search gives way to a shallower result only when that one is exact. Mate scores
// are stored as distances from the node, so they stay true when the same position
// comes back at another ply or in a later search.
// Classic clears the table here (before each search); Modern keeps it.
void clearTableUnlessKept();
// A new search: the entries stored so far become the older generation.
void newTableGeneration();
// Whether a stored score with its bound settles the window (alpha, beta).
inline bool boundDecides(const ProbeResult& probe, int alpha, int beta) {
  return probe.bound == BOUND_EXACT || (probe.bound == BOUND_LOWER && probe.score >= beta) ||
         (probe.bound == BOUND_UPPER && probe.score <= alpha);
}
// Any entry of the current key, whatever its depth; its move into hashMoves[ply].
bool readTableEntry(int side, int ply, ProbeResult* result, int* depth);
void storeTableEntry(int side, int depth, int ply, Move move, int score, int bound);

// HashEntry::data: depth bits 0-11, move 12-43, score 44-59 (two's complement),
// bound 61-62; bits 60 and 63 the generation of a modern entry, 0 in a classic one.
uint64_t packEntryData(int depth, Move move, int score, int bound);
int entryDepth(uint64_t data);
Move entryMove(uint64_t data);
int entryScore(uint64_t data);
int entryBound(uint64_t data);
int entryGeneration(uint64_t data);
