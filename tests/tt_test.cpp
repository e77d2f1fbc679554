// Transposition table: sizing, the entry layout, probe rules and the store rules.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include <cstdint>
#include <string>
#include <vector>

#include "position/position.h"
#include "search/tt.h"

namespace {

constexpr uint64_t KEY = 0x0123456789ABCDEFull;

// A 1 MB table, empty counters, the Position's key set by hand.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(createTable(1));
    testing::internal::GetCapturedStdout();
    hits = collisions = 0;
    pos.hashKey = KEY;
  }
  void TearDown() override { destroyTable(); }

  static HashEntry& slot(int side) {
    return transTable.tables[side == WHITE ? 0 : 1][pos.hashKey & uint64_t(transTable.mask)];
  }
  static bool probe(int side, int depth, int ply, ProbeResult* result) {
    return probeTable(side, depth, ply, result);
  }
};

TEST(TableSizing, PrintsThreeLinesForEachSize) {
  struct Case {
    long long megabytes;
    int32_t entries;
    const char* lines;
  } cases[] = {
      {1, 32768, "Tranposition: 65536 positions\nHash table size: 1024k\nMask: 0x7fff\n"},
      {2, 65536, "Tranposition: 131072 positions\nHash table size: 2048k\nMask: 0xffff\n"},
      // 3 MB holds no more than 2 MB once rounded down to a power of two.
      {3, 65536, "Tranposition: 131072 positions\nHash table size: 2048k\nMask: 0xffff\n"},
      {16, 524288, "Tranposition: 1048576 positions\nHash table size: 16384k\nMask: 0x7ffff\n"},
      {2047, 33554432,
       "Tranposition: 67108864 positions\nHash table size: 1048576k\nMask: 0x1ffffff\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tableEntryCount(c.megabytes), c.entries) << c.megabytes;
    testing::internal::CaptureStdout();
    bool created = createTable(c.megabytes);
    std::string out = testing::internal::GetCapturedStdout();
    // The largest table may be refused on a machine short of address space.
    if (!created && c.megabytes == 2047) {
      EXPECT_EQ(out, "");
      continue;
    }
    ASSERT_TRUE(created) << c.megabytes;
    EXPECT_EQ(out, c.lines) << c.megabytes;
    EXPECT_EQ(transTable.entryCount, c.entries);
    EXPECT_EQ(transTable.mask, c.entries - 1);
    // A new table is empty at both ends of both arrays.
    for (HashEntry* table : transTable.tables) {
      EXPECT_EQ(table[0].data | table[0].key, 0u);
      EXPECT_EQ(table[c.entries - 1].data | table[c.entries - 1].key, 0u);
    }
    destroyTable();
  }
}

TEST(TableSizing, RefusesSizesOutsideTheRangeAndKeepsTheTable) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(createTable(2));
  for (long long megabytes : {0LL, -1LL, 2048LL, 1LL << 40})
    EXPECT_FALSE(createTable(megabytes)) << megabytes;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Tranposition: 131072 positions\nHash table size: 2048k\nMask: 0xffff\n");
  EXPECT_EQ(transTable.entryCount, 65536);
  destroyTable();
  EXPECT_EQ(transTable.tables[0], nullptr);
}

#if !defined(__SANITIZE_ADDRESS__)
// In a child process whose address space is capped well below the 1 GB that 2047 MB
// asks for: the table is refused, nothing is printed, the earlier table stays.
TEST(TableSizingDeathTest, RefusedMemoryFailsTheCreation) {
  auto child = [] {
    std::fflush(stdout);
    createTable(1);
    rlimit cap = {512ul << 20, 512ul << 20};
    if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(3);
    bool created = createTable(2047);
    std::_Exit(!created && transTable.entryCount == 32768 ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(TableTest, EntryDataHasTheExactBitLayout) {
  // depth 5, move e1g1, score -3 (0xFFFD), exact (1 << 61)
  storeNodeResult(WHITE, 5, WHITE_CASTLE_KING_SIDE, -3, true);
  EXPECT_EQ(slot(WHITE).data, 0x2FFFD00106FBC005ull);
  EXPECT_EQ(slot(WHITE).key, KEY);
  // depth 7, move 0, score 300 (0x12C), lower bound (3 << 61)
  storeLowerBound(BLACK, 7, 300);
  EXPECT_EQ(slot(BLACK).data, 0x6012C00000000007ull);
  // upper bound (2 << 61), score -32767 (0x8001), depth 4095, the move's top bits kept
  pos.hashKey = KEY + 1;
  storeNodeResult(WHITE, 4095, 0xFFFFFFFFu, -32767, false);
  EXPECT_EQ(slot(WHITE).data, 0x48001FFFFFFFFFFFull);
  EXPECT_EQ(entryScore(slot(WHITE).data), -32767);
  EXPECT_EQ(entryMove(slot(WHITE).data), 0xFFFFFFFFu);
}

TEST_F(TableTest, SidesNeverShareAnEntry) {
  storeNodeResult(WHITE, 3, 0x1234, 10, true);
  ProbeResult result;
  EXPECT_FALSE(probe(BLACK, 1, 2, &result));
  storeNodeResult(BLACK, 3, 0x5678, -20, true);
  ASSERT_TRUE(probe(WHITE, 3, 2, &result));
  EXPECT_EQ(result.score, 10);
  EXPECT_EQ(result.move, 0x1234u);
  ASSERT_TRUE(probe(BLACK, 3, 2, &result));
  EXPECT_EQ(result.score, -20);
  EXPECT_EQ(result.move, 0x5678u);
  EXPECT_EQ(hits, 2);
}

// Asked for again at the size it has (a host repeating its Hash option), the table is
// emptied where it is; another size gives an empty table of that size.
TEST_F(TableTest, AskedForAgainTheTableIsEmptied) {
  ProbeResult result;
  for (long long megabytes : {1LL, 2LL}) {
    storeNodeResult(WHITE, 3, 0x1234, 10, true);
    ASSERT_TRUE(probe(WHITE, 3, 2, &result));
    HashEntry* before = transTable.tables[0];
    ASSERT_TRUE(createTable(megabytes, false));
    EXPECT_EQ(transTable.tables[0] == before, megabytes == 1) << megabytes;
    EXPECT_EQ(transTable.entryCount, tableEntryCount(megabytes));
    EXPECT_FALSE(probe(WHITE, 3, 2, &result)) << megabytes;
  }
}

TEST_F(TableTest, UsableOnlyWithTheSameKeyAndEnoughDepth) {
  storeNodeResult(WHITE, 5, 0x1234, 42, false);
  struct Case {
    uint64_t key;
    int depth;
    bool usable;
  } cases[] = {
      {KEY, 3, true},
      {KEY, 5, true},
      {KEY, 6, false},
      // Same slot, another position: the high half of the key tells them apart.
      {KEY ^ (1ull << 40), 1, false},
  };
  int expectedHits = 0;
  for (const Case& c : cases) {
    pos.hashKey = c.key;
    pos.hashMoves[3].move = 0xBEEF;
    ProbeResult result;
    EXPECT_EQ(probe(WHITE, c.depth, 3, &result), c.usable) << c.depth;
    if (c.usable) {
      expectedHits++;
      EXPECT_EQ(result.bound, BOUND_UPPER);
      EXPECT_EQ(result.score, 42);
      EXPECT_EQ(pos.hashMoves[3].move, 0x1234u);
    } else {
      // A miss leaves the node's hash-move slot alone.
      EXPECT_EQ(pos.hashMoves[3].move, 0xBEEFu);
    }
  }
  EXPECT_EQ(hits, expectedHits);
}

TEST_F(TableTest, ExactMateScoresMoveTowardZeroByPly) {
  struct Case {
    int stored;
    bool exact;
    int probed;  // at ply 4
  } cases[] = {
      {29990, true, 29987}, {-29990, true, -29987}, {500, true, 500},      {29900, true, 29897},
      {29899, true, 29899}, {-29900, true, -29897}, {29990, false, 29990},  // bound entries hand
                                                                            // back the score as
                                                                            // stored
  };
  for (const Case& c : cases) {
    clearTable();
    storeNodeResult(BLACK, 2, 0x1234, c.stored, c.exact);
    ProbeResult result;
    ASSERT_TRUE(probe(BLACK, 2, 4, &result));
    EXPECT_EQ(result.score, c.probed) << c.stored;
    // Stored as found, without conversion.
    EXPECT_EQ(entryScore(slot(BLACK).data), c.stored);
  }
  clearTable();
  storeLowerBound(WHITE, 2, 29990);
  ProbeResult result;
  ASSERT_TRUE(probe(WHITE, 2, 4, &result));
  EXPECT_EQ(result.score, 29990);
}

TEST_F(TableTest, CutoffReplacesEqualDepthCompletedNodeDoesNot) {
  // Slot of depth 4 held by another position in the same index.
  pos.hashKey = KEY ^ (1ull << 50);
  storeNodeResult(WHITE, 4, 0x1111, 7, true);
  pos.hashKey = KEY;

  storeNodeResult(WHITE, 4, 0x2222, 8, true);
  EXPECT_EQ(slot(WHITE).key, KEY ^ (1ull << 50));
  EXPECT_EQ(entryMove(slot(WHITE).data), 0x1111u);

  storeLowerBound(WHITE, 3, 9);
  EXPECT_EQ(collisions, 1);
  EXPECT_EQ(slot(WHITE).key, KEY ^ (1ull << 50));

  storeNodeResult(WHITE, 3, 0x3333, 9, true);  // refused, not counted
  EXPECT_EQ(collisions, 1);

  storeLowerBound(WHITE, 4, 11);
  EXPECT_EQ(collisions, 1);
  EXPECT_EQ(slot(WHITE).key, KEY);
  EXPECT_EQ(slot(WHITE).data, packEntryData(4, 0, 11, BOUND_LOWER));

  storeNodeResult(WHITE, 5, 0x4444, 12, false);
  EXPECT_EQ(slot(WHITE).data, packEntryData(5, 0x4444, 12, BOUND_UPPER));
}

TEST_F(TableTest, LowerBoundHitPutsNoMoveIntoTheHashSlot) {
  storeLowerBound(BLACK, 6, 250);
  pos.hashMoves[5].move = WHITE_CASTLE_KING_SIDE;
  ProbeResult result;
  ASSERT_TRUE(probe(BLACK, 6, 5, &result));
  EXPECT_EQ(result.bound, BOUND_LOWER);
  EXPECT_EQ(result.score, 250);
  EXPECT_EQ(result.move, 0u);
  EXPECT_EQ(pos.hashMoves[5].move, 0u);
}

TEST_F(TableTest, ClearEmptiesBothSidesAndOnlyWhenSomethingWasStored) {
  EXPECT_FALSE(tableNeedsClearing());
  storeNodeResult(WHITE, 2, 0x1234, 1, true);
  storeLowerBound(BLACK, 2, 1);
  EXPECT_TRUE(tableNeedsClearing());
  clearTable();
  EXPECT_FALSE(tableNeedsClearing());
  ProbeResult result;
  EXPECT_FALSE(probe(WHITE, 1, 2, &result));
  EXPECT_FALSE(probe(BLACK, 1, 2, &result));
  EXPECT_EQ(slot(WHITE).data | slot(WHITE).key | slot(BLACK).data | slot(BLACK).key, 0u);

  // A refused store writes nothing, so the table stays clean.
  storeNodeResult(WHITE, 4, 0x1234, 1, true);
  clearTable();
  storeLowerBound(WHITE, 0, 1);
  storeLowerBound(WHITE, 2, 1);
  clearTable();
  storeNodeResult(WHITE, 3, 0x1, 1, true);
  EXPECT_EQ(collisions, 0);
  storeLowerBound(WHITE, 2, 1);
  EXPECT_EQ(collisions, 1);
  EXPECT_TRUE(tableNeedsClearing());
  clearTable();
  storeLowerBound(WHITE, 4, 1);  // the clear made the slot empty again
  EXPECT_EQ(collisions, 1);
}

// Pages of [begin, begin + bytes) that are in memory.
size_t residentPages(const void* begin, size_t bytes) {
  size_t page = size_t(sysconf(_SC_PAGESIZE));
  uintptr_t first = (uintptr_t(begin) + page - 1) / page * page;
  uintptr_t end = (uintptr_t(begin) + bytes) / page * page;
  if (end <= first) return 0;
  std::vector<unsigned char> status((end - first) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, status.data()) != 0) return SIZE_MAX;
  size_t resident = 0;
  for (unsigned char s : status) resident += s & 1;
  return resident;
}

TEST(TableClearing, UntouchedTableIsNeverWrittenByClear) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(createTable(256));
  testing::internal::GetCapturedStdout();
  size_t bytes = size_t(transTable.entryCount) * sizeof(HashEntry);
  size_t before = residentPages(transTable.tables[0], bytes);
  ASSERT_NE(before, SIZE_MAX);
  for (int word = 0; word < 1000; word++) clearTable();
  // A clear that zeroed 128 MB would have brought every page in.
  EXPECT_LE(residentPages(transTable.tables[0], bytes), before + 2);
  EXPECT_LT(residentPages(transTable.tables[0], bytes), bytes / 4096 / 2);
  destroyTable();
}

// malloc aligns to 16 bytes; the slots start on a 64-byte line, so that a modern
// pair (even index and the next) is one line to fetch, whatever the size.
TEST(TableClearing, SlotsStartOnACacheLine) {
  for (long long megabytes : {1LL, 3LL, 16LL, 1LL}) {
    ASSERT_TRUE(createTable(megabytes, false));
    for (HashEntry* table : transTable.tables)
      EXPECT_EQ(reinterpret_cast<uintptr_t>(table) % 64, 0u) << megabytes;
  }
  destroyTable();
}

TEST(TableClearing, NoTableMeansNoHitAndNoStore) {
  destroyTable();
  storeLowerBound(WHITE, 3, 1);
  storeNodeResult(BLACK, 3, 0x1, 1, true);
  clearTable();
  ProbeResult result;
  EXPECT_FALSE(probeTable(WHITE, 1, 2, &result));
}

// Modern's pair of slots: a deep entry stays beside the newest of other positions, an
// earlier search's entries give way first, and a position's own deeper entry of this
// search yields only to an exact score.
TEST_F(TableTest, ModernPairKeepsTheDeepEntryBesideRecentOnes) {
  const uint64_t deep = KEY & ~1ull, partner = deep | 1, rival = deep ^ (1ull << 50);
  auto store = [](uint64_t key, int depth, int bound) {
    pos.hashKey = key;
    storeTableEntry(WHITE, depth, 1, 0, 10 * depth, bound);
  };
  auto stored = [](uint64_t key) {
    pos.hashKey = key;
    ProbeResult r;
    int depth = -1;
    return readTableEntry(WHITE, 1, &r, &depth) ? depth : -1;
  };
  newTableGeneration();
  store(deep, 10, BOUND_LOWER);
  store(partner, 2, BOUND_UPPER);
  store(rival, 1, BOUND_UPPER);  // takes the shallower slot
  EXPECT_EQ(stored(deep), 10);
  EXPECT_EQ(stored(partner), -1);
  EXPECT_EQ(stored(rival), 1);

  store(deep, 5, BOUND_LOWER);
  EXPECT_EQ(stored(deep), 10);
  store(deep, 5, BOUND_EXACT);
  EXPECT_EQ(stored(deep), 5);

  newTableGeneration();
  store(partner, 1, BOUND_UPPER);  // both are of the earlier search: the shallower goes
  EXPECT_EQ(stored(deep), 5);
  EXPECT_EQ(stored(rival), -1);
  EXPECT_EQ(stored(partner), 1);
}

}  // namespace
