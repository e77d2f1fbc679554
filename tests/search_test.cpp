// Fixed-depth searches: mates, draws, the one-move stop, the aspiration window, the
// root search's resumption, the variation text and the bench signature.
#include <gtest/gtest.h>

#include "common/settings.h"
#include "position/legalmoves.h"
#include "search/bench.h"
#include "search/modernsearch.h"
#include "search/rootsearch.h"
#include "search_fixture.h"

namespace {

struct MateCase {
  const char* fen;
  int score;
  const char* move;  // empty when several first moves mate as fast
};

// Mate in n: the mated side is to move at ply 2n (the root is ply 1), so the root
// scores 30000 - 2n.
const MateCase MATES[] = {
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 29998, "a1a8"},
    {"r5k1/5ppp/8/8/8/8/1R6/1R4K1 w - - 0 1", 29996, "b2b8"},
    {"1r4k1/1r6/8/8/8/8/5PPP/R5K1 b - - 0 1", 29996, "b7b1"},
    {"k7/8/3K4/8/8/8/8/7R w - - 0 1", 29996, ""},
    {"1k6/8/8/2K5/8/8/8/6Q1 w - - 0 1", 29994, ""},
    {"k7/8/8/3K4/8/8/8/7R w - - 0 1", 29994, "d5c6"},
};

TEST(Search, MatesAreFoundWithTheirDistanceAndEndTheSearch) {
  for (const MateCase& c : MATES) {
    int side = setUpSearch(c.fen);
    maxSearchDepth = 16;
    testing::internal::CaptureStdout();
    int score = searchPosition(side);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(score, c.score) << c.fen;
    if (*c.move) {
      EXPECT_EQ(bestMoveText(), c.move) << c.fen;
    }
    EXPECT_NE(out.find("Mate\n"), std::string::npos) << c.fen;
    EXPECT_LT(iterationDepth, maxSearchDepth) << c.fen;
  }
}

// The modern table keeps the mate of the first search: the second finds it at once in
// the table, and still ends only at an iteration deep enough to see it for itself.
TEST(Search, AModernMateFromTheTableEndsTheSearchOnlyAtItsDepth) {
  setSearchStyle(SEARCH_MODERN);
  for (const MateCase& c : MATES) {
    int side = setUpSearch(c.fen);
    maxSearchDepth = 16;
    for (int search = 0; search < 2; search++) {
      SCOPED_TRACE(search == 0 ? "empty table" : "table of the first search");
      testing::internal::CaptureStdout();
      int score = searchPosition(side);
      testing::internal::GetCapturedStdout();
      // Its pruning may find a longer mate first, never a mate that is not there.
      EXPECT_GT(score, 29949) << c.fen;
      EXPECT_LE(score, c.score) << c.fen;
      // iterationDepth is one less than the iteration that found the mate and ended.
      EXPECT_GE(iterationDepth + 1, 30000 - score - 1) << c.fen;
      EXPECT_LT(iterationDepth, maxSearchDepth) << c.fen;
    }
  }
  setSearchStyle(SEARCH_CLASSIC);
}

// Every return lowers the depth by one, so the search reports depth 3.
TEST(Search, OneLegalMoveIsSearchedToDepthFour) {
  int side = setUpSearch("k7/8/8/8/8/8/1r6/K7 w - - 0 1");
  testing::internal::CaptureStdout();
  int score = searchPosition(side);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(iterationDepth, 3);
  EXPECT_NE(out.find("\n4 0 "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n5 "), std::string::npos) << out;
  EXPECT_EQ(bestMoveText(), "a1b2");
  EXPECT_EQ(score, 0);
}

struct NodeCase {
  const char* fen;
  int fiftyCount;  // -1 keeps the record's
  bool drawn;
};

// A node at ply 2 with a wide window: draws by rule and stalemate score exactly 0.
const NodeCase NODES[] = {
    {"r1bqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 100, true},
    {"r1bqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 99, false},
    {"8/8/3k4/8/8/3KB3/8/6n1 w - - 0 1", -1, true},    // bishop against knight
    {"8/8/3k4/4q3/8/3K4/8/5NN1 w - - 0 1", -1, true},  // two knights against a queen
    {"8/8/3k4/8/8/3K4/8/7R w - - 0 1", -1, false},     // rook against nothing
    {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", -1, true},       // stalemate
};

TEST(Search, DrawsByRuleAndStalemateScoreZero) {
  for (const NodeCase& c : NODES) {
    int side = setUpSearch(c.fen);
    if (c.fiftyCount >= 0) pos.fiftyCount = c.fiftyCount;
    pos.inCheckAt[2] = uint8_t(inCheck(side) ? 1 : 0);
    root_alpha = -32767;
    root_beta = 32767;
    int score = alphaBeta(3, 2, side, -20000, 20000, 1);
    if (c.drawn)
      EXPECT_EQ(score, 0) << c.fen;
    else
      EXPECT_NE(score, 0) << c.fen;
  }
}

void playMoves(int& side, const std::vector<std::string>& moves) {
  for (const std::string& text : moves) {
    MoveList list;
    generateAllMoves(1, side, list);
    bool found = false;
    for (int i = 0; i < list.count && !found; i++)
      if (moveString(list.entries[i].move) == text) {
        makeMove(1, list.entries[i], side);
        pos.epAfterWhite[1] = pos.epAfterWhite[2];
        pos.epAfterBlack[1] = pos.epAfterBlack[2];
        side = 1 - side;
        found = true;
      }
    ASSERT_TRUE(found) << text;
  }
}

TEST(Search, OnlyTheThirdOccurrenceOfAPositionIsADraw) {
  const std::vector<std::string> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  int side = setUpSearch("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  root_alpha = -32767;
  root_beta = 32767;
  playMoves(side, shuffle);
  pos.inCheckAt[2] = 0;
  uint32_t before = nodeCount;
  alphaBeta(2, 2, side, -20000, 20000, 1);
  EXPECT_GT(nodeCount - before, 20u) << "the second occurrence is searched";
  playMoves(side, shuffle);
  clearTable();
  EXPECT_EQ(alphaBeta(2, 2, side, -20000, 20000, 1), 0);
}

// Depth-5 iterations around a depth-4 score of 35: window (-5, 75).
TEST(Search, AspirationWindowFailsHighAndLowWithOneReSearch) {
  struct WindowCase {
    const char* fen;
    bool high;
    int alphaAfter, betaAfter;
  };
  const WindowCase cases[] = {
      {"4k3/8/8/8/8/8/3PP3/3QK3 w - - 0 1", true, 74, 32767},    // a queen up
      {"3qk3/3pp3/8/8/8/8/8/4K3 w - - 0 1", false, -32767, 75},  // a queen down
  };
  for (const WindowCase& c : cases) {
    int side = setUpSearch(c.fen);
    maxSearchDepth = 1;
    testing::internal::CaptureStdout();
    searchPosition(side);
    logToScratch();
    iterationDepth = 5;
    prev_root_score = 35;
    runIteration(side);
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> log = logLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "root_alpha = -5, root_beta = 75");
    EXPECT_EQ(root_alpha, c.alphaAfter) << c.fen;
    EXPECT_EQ(root_beta, c.betaAfter) << c.fen;
    // The line names the first root move, at position 1 of the list.
    std::string first = moveString(pos.moveLists[1].entries[0].move);
    std::string mark = c.high ? "        ++ " + first + "!" : "        -- " + first + "?";
    std::string failLine;
    for (const std::string& l : log)
      if (l.find(c.high ? " ++ " : " -- ") != std::string::npos) failLine = l;
    std::string prefix = "[ 5] ( 1/" + std::to_string(pos.moveLists[1].count) + ") n: ";
    EXPECT_EQ(failLine.rfind(prefix, 0), 0u) << failLine;
    EXPECT_NE(failLine.find(mark), std::string::npos) << failLine;
    EXPECT_NE(out.find(c.high ? " " + first + "!\n" : " " + first + "?\n"), std::string::npos)
        << out;
    if (c.high)
      EXPECT_GE(root_score, 75);
    else
      EXPECT_LE(root_score, -5);
  }
}

// The root list of a level position where only the third entry, dxe4, wins a piece.
void orderWithWinnerThird(int side) {
  MoveList all;
  generateAllMoves(1, side, all);
  std::vector<ScoredMove> others;
  ScoredMove winner = {0, 0};
  for (int i = 0; i < all.count; i++) {
    if (moveString(all.entries[i].move) == "d3e4")
      winner = all.entries[i];
    else
      others.push_back(all.entries[i]);
  }
  ASSERT_NE(winner.move, 0u);
  others.insert(others.begin() + 2, winner);
  MoveList& list = pos.moveLists[1];
  list.count = 0;
  for (const ScoredMove& m : others) addMove(list, m);
  list.current = -1;
}

TEST(Search, RootSearchStopsOnTheFailingMoveAndResumesThere) {
  const char* fen = "4k3/pppp1ppp/8/8/4n3/3P4/PPP2PPP/1N2K3 w - - 0 1";
  int side = setUpSearch(fen);
  xboardMode = false;
  orderWithWinnerThird(side);
  iterationDepth = 2;
  root_alpha = -32767;
  root_beta = 100;
  testing::internal::CaptureStdout();
  int s = rootSearch(2, side, -32767, 100);
  EXPECT_GE(s, 100);
  EXPECT_EQ(pos.moveLists[1].current, 2);
  pos.moveLists[1].current--;
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  rootSearch(2, side, 99, 32767);
  std::string out = testing::internal::GetCapturedStdout();
  int n = pos.moveLists[1].count;
  EXPECT_EQ(out.rfind("\r [2] ( 3/" + std::to_string(n) + ")", 0), 0u) << out;

  // A first move at or below alpha ends the call at once.
  orderWithWinnerThird(side);
  testing::internal::CaptureStdout();
  EXPECT_EQ(rootSearch(2, side, 500, 600), 500);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(pos.moveLists[1].current, 0);
}

TEST(Search, ConsoleAndProtocolPrincipalVariationLines) {
  int side = setUpSearch("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  maxSearchDepth = 1;
  logToScratch();
  testing::internal::CaptureStdout();
  searchPosition(side);
  std::string protocol = testing::internal::GetCapturedStdout();
  std::vector<std::string> lines = splitLines(protocol);
  ASSERT_GE(lines.size(), 2u) << protocol;
  EXPECT_EQ(lines.back(), "Mate");
  // depth, score, centiseconds, nodes, variation
  int depth, score, cs;
  unsigned nodes;
  char move[16];
  const std::string& last = lines[lines.size() - 2];
  ASSERT_EQ(sscanf(last.c_str(), "%d %d %d %u %15s", &depth, &score, &cs, &nodes, move), 5);
  EXPECT_EQ(last.back(), ' ');
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(score, 100001);  // mate in one, as the protocol counts it
  EXPECT_STREQ(move, "a1a8");

  setUpSearch("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  xboardMode = false;
  maxSearchDepth = 1;
  testing::internal::CaptureStdout();
  searchPosition(side);
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("\r [1] ( 1/"), std::string::npos);
  EXPECT_NE(console.find("  299.98 a1a8 \n"), std::string::npos) << console;

  // With post off the protocol shows no variation lines.
  setUpSearch("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  postOutput = false;
  maxSearchDepth = 3;
  testing::internal::CaptureStdout();
  searchPosition(WHITE);
  std::string silent = testing::internal::GetCapturedStdout();
  for (const std::string& l : splitLines(silent))
    EXPECT_TRUE(l.back() == '!' || l.back() == '?') << l;
}

// A long analysis passes 2^31 and 2^32 nodes: the count goes on, whole.
TEST(Search, NodeCountsBeyondThirtyTwoBitsPrintWhole) {
  for (uint64_t nodes : {3000000000ull, 4294967296ull, 3672177808ull + 4294967296ull}) {
    SCOPED_TRACE(nodes);
    setUpSearch("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    logToScratch();
    pvTable[1][0].move = makeMoveWord(52, 36, PAWN, 0);
    pos.searchPath.entries[1] = pvTable[1][0];
    pvEnd[1] = 1;
    nodeCount = nodes;
    searchStart = nowCentiseconds();
    testing::internal::CaptureStdout();
    reportBestLine(1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "1 0 0 " + std::to_string(nodes) + " e2e4 \n");
  }
}

TEST(Bench, PositionsAreLegalAndCountsRepeat) {
  initEngineOnce();
  for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
    int side = WHITE;
    ASSERT_TRUE(setBoardFromFen(BENCH_POSITIONS[i], &side)) << BENCH_POSITIONS[i];
    EXPECT_EQ(inCheck(1 - side), 0) << BENCH_POSITIONS[i];
  }
  EXPECT_GE(BENCH_POSITION_COUNT, 30);
  uint64_t first = benchPosition(BENCH_POSITIONS[1], 5);
  benchPosition(BENCH_POSITIONS[20], 5);
  EXPECT_EQ(benchPosition(BENCH_POSITIONS[1], 5), first);
  EXPECT_GT(first, 1000u);
}

TEST(Bench, PrintsTotalsAndLeavesTheGameAsItWas) {
  int side = setUpSearch("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  (void)side;
  uint64_t key = pos.hashKey;
  int ply = pos.ply;
  analyzeMode = true;
  testing::internal::CaptureStdout();
  uint64_t total = runBench(3);
  std::string out = testing::internal::GetCapturedStdout();
  std::vector<std::string> lines = splitLines(out);
  uint64_t sum = 0;
  int positions = 0;
  for (const std::string& l : lines) {
    unsigned n;
    int index;
    if (sscanf(l.c_str(), "Position %d: %u nodes", &index, &n) == 2) {
      sum += n;
      positions++;
    }
  }
  EXPECT_EQ(positions, BENCH_POSITION_COUNT);
  EXPECT_EQ(sum, total);
  EXPECT_NE(out.find("\nNodes searched: " + std::to_string(total) + "\n"), std::string::npos);
  EXPECT_NE(out.find("Nodes/second: "), std::string::npos);
  EXPECT_EQ(out.find("stat01"), std::string::npos);
  EXPECT_EQ(pos.hashKey, key);
  EXPECT_EQ(pos.ply, ply);
  EXPECT_TRUE(analyzeMode);
  EXPECT_EQ(maxSearchDepth, 0);
}

}  // namespace
