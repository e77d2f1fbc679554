// The book move chooser: weights from the book, percentages, the exchange sort, the
// draw, bookMisses and the book line; the random source and randPercent per build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "book/bookchoice.h"
#include "book/booklookup.h"
#include "book_setup.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/position.h"
#include "support/run_program.h"

namespace {

// Book records for the positions after the given first moves, count per move.
struct Weighted {
  const char* move;
  uint32_t count;
  int side;  // the side recorded; -1 for the side that moves
};

// Records are keyed by the position each move leads to, so a move's weight is stored with its
// successor, not with the position it is played from. Every move must be legal for side in the
// current position; the ASSERT otherwise leaves only this helper, before any table is installed.
void installBook(const std::vector<Weighted>& weights, int side) {
  std::vector<BookPosition> records;
  for (const Weighted& w : weights) {
    ScoredMove entry;
    ASSERT_TRUE(findLegalMove(w.move, side, &entry)) << w.move;
    makeMove(1, entry, side);
    // The hash key has to be read between makeMove and unmakeMove, while the successor is on the
    // board.
    records.push_back({pos.hashKey, uint16_t(w.side < 0 ? side : w.side), 0, w.count});
    unmakeMove(entry, side);
  }
  std::sort(records.begin(), records.end(),
            [](const BookPosition& a, const BookPosition& b) { return a.key < b.key; });
  // The extra zeroed record keeps the allocation non-empty when weights is empty; the size handed
  // to replaceBook leaves it out.
  auto* table = static_cast<BookPosition*>(std::calloc(records.size() + 1, sizeof(BookPosition)));
  std::copy(records.begin(), records.end(), table);
  replaceBook(table, records.size());
  bookLoaded = true;
}

// chooseBookMove writes weights into the scores of the list it is given, so the tests generate a
// new list before a probe rather than reuse one.
MoveList legalMoves(int side) {
  MoveList list;
  generateLegalMoves(1, side, list);
  return list;
}

// Sets the random state so that the next draw yields r.
void nextDrawIs(int r) {
  // An odd number is its own inverse modulo 8, so the start value has 3 correct low bits. Each
  // step doubles them (6, 12, 24, 48), so five steps more than cover 32 bits.
  uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  // The generator computes state * 214013 + 2531011 and yields the bits from 16 upwards. This runs
  // that step backwards from a state of r << 16, so r must lie in 0 to 32767.
  bookRandomState = ((uint32_t(r) << 16) - 2531011u) * inverse;
}

// A draw whose randPercent is p on this build.
int drawFor(int p) {
  // Returns the smallest such draw. For p = 1 that is 164 where percentages are rounded (100 * 164
  // / 32768 = 0.5005) and 328 where they are truncated.
  for (int r = 0; r < 32768; ++r)
    if (randPercentOf(r) == p) return r;
  return -1;
}

// From state 1 the next state is 214013 + 2531011 = 2745024, and 2745024 / 65536 gives the first
// value, 41. The second half checks that nextDrawIs really inverts this step, which the other
// tests depend on.
TEST(BookChoice, RandomSourceFromOne) {
  bookRandomState = 1;
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int r : expected) EXPECT_EQ(drawBookRandom(), r);
  nextDrawIs(12345);
  EXPECT_EQ(drawBookRandom(), 12345);
}

// Truncated on 32-bit x86; rounded to nearest, halves up, on x86-64.
TEST(BookChoice, RandPercentPerBuild) {
  // The percentage is 100 * r / 32768. 163 and 164 lie on either side of one half (0.497 and
  // 0.5005), 24576 is exactly 75, and 32767 shows that 100 can be reached only by rounding.
  struct {
    int r, truncated, rounded;
  } cases[] = {
      {0, 0, 0},       {163, 0, 0},     {164, 0, 1},     {4096, 12, 13},  // 12.5 exactly
      {26500, 80, 81}, {24576, 75, 75}, {32440, 98, 99}, {32767, 99, 100},
  };
  for (const auto& c : cases) {
#if defined(__x86_64__)
    EXPECT_EQ(randPercentOf(c.r), c.rounded) << c.r;
#else
    EXPECT_EQ(randPercentOf(c.r), c.truncated) << c.r;
#endif
  }
}

struct ChoiceCase {
  const char* name;
  std::vector<Weighted> book;
  int randPercent;  // -1: no draw expected
  bool chosen;
  const char* move;  // chosen move
  const char* line;  // bookLineText afterwards
  int missesAfter;
};

// Percentages are truncated: 3, 2 and 2 of 7 give 42, 28 and 28. A move is taken when the draw
// does not exceed the running sum, so with 75 and 25 a draw of 75 still takes the first move and
// 76 the second. Seven moves at 14 reach only 98, so 99 takes none and counts as a miss. A
// position without any weighted move draws nothing and is not a miss.
const ChoiceCase CHOICE_CASES[] = {
    {"3 and 1, 0 takes the first",
     {{"e2e4", 3, -1}, {"d2d4", 1, -1}},
     0,
     true,
     "e2e4",
     "Book - e2e4: 75%, d2d4: 25%",
     0},
    {"3 and 1, 75 takes the first",
     {{"e2e4", 3, -1}, {"d2d4", 1, -1}},
     75,
     true,
     "e2e4",
     "Book - e2e4: 75%, d2d4: 25%",
     0},
    {"3 and 1, 76 takes the second",
     {{"e2e4", 3, -1}, {"d2d4", 1, -1}},
     76,
     true,
     "d2d4",
     "Book - e2e4: 75%, d2d4: 25%",
     0},
    {"list order is not book order",
     {{"d2d4", 3, -1}, {"e2e4", 2, -1}},
     61,
     true,
     "e2e4",
     "Book - d2d4: 60%, e2e4: 40%",
     0},
    {"exchange sort swaps equal percentages",
     {{"g1f3", 2, -1}, {"e2e4", 2, -1}, {"d2d4", 3, -1}},
     50,
     true,
     "e2e4",
     "Book - d2d4: 42%, e2e4: 28%, g1f3: 28%",
     0},
    {"a single move always", {{"c2c4", 1, -1}}, 99, true, "c2c4", "Book - c2c4: 100%", 0},
    {"seven equal moves miss 99",
     {{"a2a3", 5, -1},
      {"b2b3", 5, -1},
      {"c2c3", 5, -1},
      {"d2d3", 5, -1},
      {"e2e3", 5, -1},
      {"f2f3", 5, -1},
      {"g2g3", 5, -1}},
     99,
     false,
     "",
     "Book - g2g3: 14%, f2f3: 14%, e2e3: 14%, d2d3: 14%, c2c3: 14%, b2b3: 14%, a2a3: 14%",
     1},
    {"the other side's record weighs nothing", {{"e2e4", 9, BLACK}}, -1, false, "", "", 0},
    {"a count beyond 32 bits signed weighs nothing",
     {{"e2e4", 0x80000000u, -1}, {"d2d4", 1, -1}},
     0,
     true,
     "d2d4",
     "Book - d2d4: 100%",
     0},
    {"counts that overflow a 32-bit sum",
     {{"e2e4", 0x7fffffffu, -1}, {"d2d4", 0x7fffffffu, -1}},
     50,
     true,
     "e2e4",
     "Book - e2e4: 50%, d2d4: 50%",
     0},
    {"no successor in the book", {{"e2e4", 9, -1}}, -1, false, "", "", 0},
};

TEST(BookChoice, ChoicesFromTheInitialPosition) {
  for (const ChoiceCase& c : CHOICE_CASES) {
    SCOPED_TRACE(c.name);
    int side = setUpPosition();
    // Must come before e2e4 is played below, because the record can be made only while that move
    // is still legal.
    installBook(c.book, side);
    if (std::string(c.name) == "no successor in the book") {
      ASSERT_TRUE(playCoordinateMoves({"e2e4"}, side));
    }
    std::string log = freshGameLog();
    // Clears what the previous case left to show, so that bookLineText reflects this probe alone.
    bookShownCount = 0;
    MoveList moves = legalMoves(side);
    // Where no draw is expected the state is still set, to 0; the empty log checked below shows
    // that nothing was drawn.
    int r = c.randPercent >= 0 ? drawFor(c.randPercent) : 0;
    nextDrawIs(r);
    ScoredMove chosen = {0, 0};

    EXPECT_EQ(chooseBookMove(side, moves, &chosen), c.chosen);
    EXPECT_EQ(pos.bookMisses, c.missesAfter);
    std::string logged = fileExists(log) ? readFile(log) : "";
    if (c.randPercent >= 0)
      EXPECT_NE(logged.find("randPercent = " + std::to_string(c.randPercent)), std::string::npos)
          << logged;
    else
      EXPECT_EQ(logged, "");
    if (c.chosen) {
      EXPECT_EQ(moveString(chosen.move), c.move);
      EXPECT_NE(logged.find("Choosen: "), std::string::npos);
      EXPECT_NE(logged.find("In book..."), std::string::npos);
    }
    if (c.line[0]) {
      EXPECT_EQ(bookLineText(), c.line);
    }
  }
}

TEST(BookChoice, WeightsWrittenIntoTheList) {
  int side = setUpPosition();
  installBook({{"e2e4", 7, -1}, {"g1f3", 2, -1}}, side);
  MoveList moves = legalMoves(side);
  // A draw of 0 takes the first move shown, here the heavier e2e4.
  nextDrawIs(0);
  ScoredMove chosen;
  ASSERT_TRUE(chooseBookMove(side, moves, &chosen));
  std::map<std::string, int> weights;
  for (int i = 0; i < moves.count; ++i)
    weights[moveString(moves.entries[i].move)] = moves.entries[i].score;
  EXPECT_EQ(weights["e2e4"], 7);
  EXPECT_EQ(weights["g1f3"], 2);
  EXPECT_EQ(weights["d2d4"], 0);
  EXPECT_EQ(chosen.score, 77);  // the chosen move's percentage: 700 / 9
}

TEST(BookChoice, ThreeMissesTurnTheBookOff) {
  int side = setUpPosition();
  ScoredMove unused;
  installBook({{"a2a3", 5, -1},
               {"b2b3", 5, -1},
               {"c2c3", 5, -1},
               {"d2d3", 5, -1},
               {"e2e3", 5, -1},
               {"f2f3", 5, -1},
               {"g2g3", 5, -1}},
              side);
  // Seven moves at 14% add up to 98, so a draw of 99 misses on every pass and bookMisses rises by
  // one each time.
  for (int probe = 1; probe <= 3; ++probe) {
    MoveList moves = legalMoves(side);
    nextDrawIs(drawFor(99));
    EXPECT_FALSE(chooseBookMove(side, moves, &unused));
    EXPECT_EQ(pos.bookMisses, probe);
  }
  MoveList moves = legalMoves(side);
  nextDrawIs(0);
  // A draw of 0 would pick a move if the book were still asked, so both the refusal and the
  // unchanged state show that it is not.
  uint32_t state = bookRandomState;
  EXPECT_FALSE(chooseBookMove(side, moves, &unused));
  EXPECT_EQ(bookRandomState, state) << "no draw once the book is off";
  // Setting up the position clears the miss count while the installed book stays, so the same draw
  // now finds a move.
  setUpPosition();
  EXPECT_EQ(pos.bookMisses, 0);
  moves = legalMoves(side);
  nextDrawIs(0);
  EXPECT_TRUE(chooseBookMove(side, moves, &unused));
}

// A book file can hold anything: unsorted keys, repeated keys, huge counts. The
// choice stays within the list and its percentages within 100.
TEST(BookChoice, ArbitraryBookContents) {
  int side = setUpPosition();
  MoveList moves = legalMoves(side);
  uint32_t seed = 12345;
  // A separate generator with a fixed seed, so filling the table does not touch bookRandomState.
  auto next = [&seed]() { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 50; ++round) {
    size_t n = 1 + next() % 64;
    auto* table = static_cast<BookPosition*>(std::calloc(n, sizeof(BookPosition)));
    for (size_t i = 0; i < n; ++i) {
      // Some records are the real successors, so that weights do occur.
      ScoredMove entry = moves.entries[next() % moves.count];
      makeMove(1, entry, side);
      // About two records in three get a real successor's key; the rest get 64 random bits.
      uint64_t key = next() % 3 ? pos.hashKey : (uint64_t(next()) << 32 | next());
      unmakeMove(entry, side);
      // Three counts in four stay below 50, and the others span the full 32 bits to reach the
      // overflow and sign cases.
      table[i] = {key, uint16_t(next() % 3), uint16_t(next()), next() % 4 ? next() % 50 : next()};
    }
    replaceBook(table, n);
    bookLoaded = true;
    // Without this, three misses in earlier rounds would turn the book off and the remaining
    // rounds would test nothing.
    pos.bookMisses = 0;
    MoveList list = legalMoves(side);
    ScoredMove move;
    bool chosen = chooseBookMove(side, list, &move);
    int total = 0;
    for (int i = 0; i < bookShownCount; ++i) total += bookCandidates[i].percent;
    EXPECT_LE(total, 100);
    for (int i = 0; i < list.count; ++i) EXPECT_GE(list.entries[i].score, 0);
    if (chosen) {
      bool inList = false;
      for (int i = 0; i < list.count; ++i) inList |= list.entries[i].move == move.move;
      EXPECT_TRUE(inList);
    }
  }
}

TEST(BookChoice, NoBookLoaded) {
  int side = setUpPosition();
  installBook({{"e2e4", 9, -1}}, side);
  // The table stays installed with a usable record, so the flag alone must stop the choice.
  bookLoaded = false;
  MoveList moves = legalMoves(side);
  ScoredMove unused;
  EXPECT_FALSE(chooseBookMove(side, moves, &unused));
  // The flag is global, so it is set again for whatever runs next in this process.
  bookLoaded = true;
}

}  // namespace
