// Transposition table: two arrays of 16-byte slots, one per side to move, since the
// hash key holds the pieces only.
#include "search/tt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/settings.h"
#include "position/position.h"

TranspositionTable transTable;
int hits, collisions;

// Set by every write into a slot, cleared by clearTable: a table nobody wrote into
// since the last clear is already all zero.
static bool tableDirty;
// What the table in use was asked for; several sizes give one count of slots.
static long long createdMegabytes;

// Fields of HashEntry::data.
constexpr int DEPTH_SHIFT = 0, MOVE_SHIFT = 12, SCORE_SHIFT = 44, BOUND_SHIFT = 61;
constexpr uint64_t DEPTH_MASK = 0xFFF, MOVE_MASK = 0xFFFFFFFF, SCORE_MASK = 0xFFFF, BOUND_MASK = 3;

// Scores this far from zero are mates; exact hits move them one step per ply.
constexpr int MATE_BOUND = 29900;

uint64_t packEntryData(int depth, Move move, int score, int bound) {
  return (uint64_t(depth) & DEPTH_MASK) << DEPTH_SHIFT |
         (uint64_t(move) & MOVE_MASK) << MOVE_SHIFT |
         (uint64_t(uint16_t(score)) & SCORE_MASK) << SCORE_SHIFT |
         (uint64_t(bound) & BOUND_MASK) << BOUND_SHIFT;
}

int entryDepth(uint64_t data) { return int((data >> DEPTH_SHIFT) & DEPTH_MASK); }
Move entryMove(uint64_t data) { return Move((data >> MOVE_SHIFT) & MOVE_MASK); }
int entryScore(uint64_t data) { return int16_t(uint16_t((data >> SCORE_SHIFT) & SCORE_MASK)); }
int entryBound(uint64_t data) { return int((data >> BOUND_SHIFT) & BOUND_MASK); }
int entryGeneration(uint64_t data) { return int((data >> 60) & 1) | int((data >> 62) & 2); }

static uint64_t generationBits(int generation) {
  return uint64_t(generation & 1) << 60 | uint64_t(generation & 2) << 62;
}

int32_t tableEntryCount(long long megabytes) {
  uint64_t fitting = uint64_t(megabytes) * 1048576u / sizeof(HashEntry);
  uint64_t power = 1;
  while (power <= fitting) power <<= 1;
  return int32_t(power / 4);
}

static void freeArrays(TranspositionTable& table) {
  std::free(table.blocks[0]);
  std::free(table.blocks[1]);
  table.blocks[0] = table.blocks[1] = nullptr;
  table.tables[0] = table.tables[1] = nullptr;
  table.entryCount = 0;
  table.mask = 0;
}

static bool tableExists() { return transTable.tables[0] != nullptr; }

constexpr size_t CACHE_LINE = 64;

// A zeroed block for count slots and one line more, so the slots can start on a line:
// malloc aligns to 16 bytes only, and a modern slot pair must not straddle two lines.
static void* allocateSlots(int32_t count) {
  return std::calloc(size_t(count) + CACHE_LINE / sizeof(HashEntry), sizeof(HashEntry));
}

static HashEntry* firstLineIn(void* block) {
  uintptr_t address = reinterpret_cast<uintptr_t>(block);
  return reinterpret_cast<HashEntry*>((address + CACHE_LINE - 1) & ~uintptr_t(CACHE_LINE - 1));
}

// Two arrays of count slots in place of the table's, which stays if either cannot be had.
static bool allocateTable(int32_t count) {
  // calloc hands out zeroed pages that are only touched when a slot is written.
  void* white = allocateSlots(count);
  void* black = white ? allocateSlots(count) : nullptr;
  if (!black) {
    std::free(white);
    return false;
  }
  freeArrays(transTable);
  transTable.blocks[0] = white;
  transTable.blocks[1] = black;
  transTable.tables[0] = firstLineIn(white);
  transTable.tables[1] = firstLineIn(black);
  transTable.entryCount = count;
  transTable.mask = count - 1;
  tableDirty = false;
  return true;
}

bool createTable(long long megabytes, bool printSizes) {
  if (megabytes < 1 || megabytes > MAX_TABLE_MEGABYTES) return false;
  int32_t count = tableEntryCount(megabytes);
  if (count == transTable.entryCount && tableExists()) {
    // Of the size it has already: emptied, not allocated again.
    clearTable();
  } else if (!allocateTable(count)) {
    return false;
  }
  createdMegabytes = megabytes;
  if (!printSizes) return true;
  printf("Tranposition: %d positions\n", 2 * count);
  printf("Hash table size: %dk\n", count / 32);
  printf("Mask: 0x%x\n", unsigned(transTable.mask));
  return true;
}

void clearTable() {
  if (!tableDirty) return;
  for (HashEntry* table : transTable.tables)
    if (table) std::memset(table, 0, size_t(transTable.entryCount) * sizeof(HashEntry));
  tableDirty = false;
}

long long tableMegabytes() { return tableExists() ? createdMegabytes : 0; }

void destroyTable() {
  freeArrays(transTable);
  tableDirty = false;
}

static HashEntry& slotFor(int side) {
  return transTable
      .tables[side == WHITE ? 0 : 1][uint32_t(pos.hashKey) & uint32_t(transTable.mask)];
}

void prefetchSlot(int side) {
  if (tableExists()) __builtin_prefetch(&slotFor(side));
}

bool probeTable(int side, int depth, int ply, ProbeResult* result) {
  if (!tableExists()) return false;
  const HashEntry& entry = slotFor(side);
  // An empty slot (bound 0) is never usable, even for a board whose key is 0.
  if (entry.key != pos.hashKey || entryBound(entry.data) == BOUND_NONE ||
      entryDepth(entry.data) < depth)
    return false;
  hits++;
  pos.hashMoves[ply].move = entryMove(entry.data);
  int score = entryScore(entry.data);
  int bound = entryBound(entry.data);
  if (bound == BOUND_EXACT && (score >= MATE_BOUND || score <= -MATE_BOUND))
    score = score > 0 ? score - ply + 1 : score + ply - 1;
  result->move = entryMove(entry.data);
  result->score = score;
  result->bound = bound;
  return true;
}

void storeLowerBound(int side, int depth, int score) {
  if (!tableExists()) return;
  HashEntry& entry = slotFor(side);
  if (entryDepth(entry.data) > depth) {
    collisions++;
    return;
  }
  entry.key = pos.hashKey;
  entry.data = packEntryData(depth, 0, score, BOUND_LOWER);
  tableDirty = true;
}

void storeNodeResult(int side, int depth, Move bestMove, int score, bool exact) {
  if (!tableExists()) return;
  HashEntry& entry = slotFor(side);
  // Unlike a cut-off, a completed node leaves an entry of equal depth in place.
  if (entryDepth(entry.data) >= depth) return;
  entry.key = pos.hashKey;
  entry.data = packEntryData(depth, bestMove, score, exact ? BOUND_EXACT : BOUND_UPPER);
  tableDirty = true;
}

bool tableNeedsClearing() { return tableDirty; }

static int generation;

void clearTableUnlessKept() {
  if (!modernSearchOn()) clearTable();
}

void newTableGeneration() { generation = (generation + 1) & 3; }

// Mates as the distance from the node into the table, and back as the distance from
// the root of the search that reads them.
static int scoreToTable(int score, int ply) {
  if (score >= MATE_BOUND) return score + ply;
  if (score <= -MATE_BOUND) return score - ply;
  return score;
}

static int scoreFromTable(int score, int ply) {
  if (score >= MATE_BOUND) return score - ply;
  if (score <= -MATE_BOUND) return score + ply;
  return score;
}

// Modern keeps a position in either slot of an even-odd pair, so a deep entry and a
// recent shallow one of another position can both stay.
static HashEntry* slotPairFor(int side) {
  return &transTable.tables[side == WHITE ? 0 : 1]
                           [uint32_t(pos.hashKey) & uint32_t(transTable.mask) & ~1u];
}

bool readTableEntry(int side, int ply, ProbeResult* result, int* depth) {
  if (!tableExists()) return false;
  HashEntry* pair = slotPairFor(side);
  const HashEntry& entry = pair[0].key == pos.hashKey ? pair[0] : pair[1];
  if (entry.key != pos.hashKey || entryBound(entry.data) == BOUND_NONE) return false;
  hits++;
  pos.hashMoves[ply].move = entryMove(entry.data);
  result->move = entryMove(entry.data);
  result->score = scoreFromTable(entryScore(entry.data), ply);
  result->bound = entryBound(entry.data);
  *depth = entryDepth(entry.data);
  return true;
}

// An empty slot, or one an earlier search left: free to take whatever its depth.
static bool staleEntry(const HashEntry& entry) {
  return entryGeneration(entry.data) != generation || entryBound(entry.data) == BOUND_NONE;
}

// What a slot is worth keeping: a stale one least, then by depth.
static int keepWorth(const HashEntry& entry) {
  return entryDepth(entry.data) - (staleEntry(entry) ? 4096 : 0);
}

void storeTableEntry(int side, int depth, int ply, Move move, int score, int bound) {
  if (!tableExists()) return;
  HashEntry* pair = slotPairFor(side);
  // The position's own slot; else the other position's worth less gives way.
  HashEntry& entry = pair[0].key == pos.hashKey   ? pair[0]
                     : pair[1].key == pos.hashKey ? pair[1]
                     : keepWorth(pair[0]) <= keepWorth(pair[1]) ? pair[0]
                                                                : pair[1];
  bool same = entry.key == pos.hashKey;
  if (same && !staleEntry(entry) && entryDepth(entry.data) > depth && bound != BOUND_EXACT) {
    collisions++;
    return;
  }
  // A bound without a move keeps the move the same position had.
  if (move == 0 && same) move = entryMove(entry.data);
  entry.key = pos.hashKey;
  entry.data =
      packEntryData(depth, move, scoreToTable(score, ply), bound) | generationBits(generation);
  tableDirty = true;
}
