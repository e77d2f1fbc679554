// The bench command: a fixed set of positions searched to a fixed depth.
#include "search/bench.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "position/fen.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/history.h"
#include "search/think.h"
#include "search/timecontrol.h"
#include "search/tt.h"

// runBench searches these in order and adds up their node counts, so adding, removing or editing
// an entry changes the total, and totals from before and after such a change cannot be compared.
const char* const BENCH_POSITIONS[] = {
    // The perft reference positions
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    // Openings
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq - 2 5",
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "rnbqk1nr/ppp2ppp/4p3/3p4/1b1PP3/2N5/PPP2PPP/R1BQKBNR w KQkq - 2 4",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq - 0 5",
    "rnbqkbnr/pp2pppp/2p5/3p4/3PP3/8/PPP2PPP/RNBQKBNR w KQkq - 0 3",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2P5/2N2N2/PP1PPPPP/R1BQKB1R w KQkq - 4 4",
    // Middlegames
    "r3k2r/2pb1ppp/2pp1q2/p7/1nP1B3/1P2P3/P2N1PPP/R2QK2R w KQkq a6 0 14",
    "4rrk1/2p1b1p1/p1p3q1/4p3/2P2n1p/1P1NR2P/PB3PP1/3R1QK1 b - - 2 24",
    "r3qbrk/6p1/2b2pPp/p3pP1Q/PpPpP2P/3P1B2/2PB3K/R5R1 w - - 16 42",
    "6k1/1R3p2/6p1/2Bp3p/3P2q1/P7/1P2rQ1K/5R2 b - - 4 44",
    "7r/2p3k1/1p1p1qp1/1P1Bp3/p1P2r1P/P7/4R3/Q4RK1 w - - 0 36",
    "3r1rk1/p5pp/bpp1pp2/8/q1PP1P2/b3P3/P2NQRPP/1R2B1K1 b - - 6 22",
    "r1q2rk1/2p1bppp/2Pp4/p6b/Q1PNp3/4B3/PP1R1PPP/2K4R w - - 2 18",
    "4k2r/1pb2ppp/1p2p3/1R1p4/3P4/2r1PN2/P4PPP/1R4K1 b - - 3 22",
    "3q2k1/pb3p1p/4pbp1/2r5/PpN2N2/1P2P2P/5PP1/Q2R2K1 b - - 4 26",
    // Endgames
    "8/8/1p2k1p1/3p3p/1p1P1P1P/1P2PK2/8/8 w - - 3 54",
    "6k1/6p1/6Pp/ppp5/3pn2P/1P3K2/1PP2P2/8 b - - 0 1",
    "3b4/5kp1/1p1p1p1p/pP1PpP1P/P1P1P3/3KN3/8/8 w - - 0 1",
    "2K5/p7/7P/5pR1/8/5k2/r7/8 w - - 0 1",
    "8/6pk/1p6/8/PP3p1p/5P2/4KP1q/3Q4 w - - 0 1",
    "7k/3p2pp/4q3/8/4Q3/5Kp1/P6b/8 w - - 0 1",
    "8/2p5/8/2kPKp1p/2p4P/2P5/3P4/8 w - - 0 1",
    "8/1p3pp1/7p/5P1P/2k3P1/8/2K2P2/8 w - - 0 1",
    "8/pp2r1k1/2p1p3/3pP2p/1P1P1P1P/P5KR/8/8 w - - 0 1",
    "5k2/7R/4P2p/5K2/p1r2P1p/8/8/8 b - - 0 1",
    "6k1/6p1/P6p/r1N5/5p2/7P/1b3PP1/4R1K1 w - - 0 1",
    "6k1/4pp1p/3p2p1/P1pPb3/R7/1r2P1PP/3B1P2/6K1 w - - 0 1",
    "8/8/8/8/5kp1/P7/8/1K1N4 w - - 0 1",
};
const int BENCH_POSITION_COUNT = sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0];

namespace {

// Everything a search reads besides the board: emptied so that each position's count
// does not depend on what was searched before it.
void clearSearchMemory() {
  clearTable();
  clearHistory();
  memset(pos.killers, 0, sizeof pos.killers);
  memset(pos.hashMoves, 0, sizeof pos.hashMoves);
  memset(pos.inCheckAt, 0, sizeof pos.inCheckAt);
  // alphaBeta hands pvTable[ply][0].move to storeNodeResult even when no move raised alpha, so a
  // line left from an earlier position could otherwise be passed along.
  memset(pvTable, 0, sizeof pvTable);
  memset(pvEnd, 0, sizeof pvEnd);
}

struct SearchSettings {
  bool analyze, quiet, pollOff;
  int depth, moveTime;
};

SearchSettings benchSettings(int depth) {
  // The values are matched to the fields of SearchSettings by position alone. Swapping two of the
  // flags or the two numbers would still compile and restore the wrong settings.
  SearchSettings saved = {analyzeMode, quietSearch, pollingOff, maxSearchDepth, fixedMoveTime};
  analyzeMode = false;
  quietSearch = true;
  pollingOff = true;
  maxSearchDepth = depth;
  fixedMoveTime = 0;
  return saved;
}

void restoreSettings(const SearchSettings& saved) {
  analyzeMode = saved.analyze;
  quietSearch = saved.quiet;
  pollingOff = saved.pollOff;
  maxSearchDepth = saved.depth;
  fixedMoveTime = saved.moveTime;
}

// The game in progress, put back after the run (the only copy of the Position made).
Position savedGame;

}  // namespace

// Overwrites the global position and the search memory without saving them; runBench keeps the
// copy of the game. Only the settings are put back here, after each search.
uint64_t benchPosition(const char* fen, int depth) {
  int side = WHITE;
  // Returns before any setting is changed, so there is nothing to restore, and the 0 leaves the
  // total of runBench unaffected.
  if (!setBoardFromFen(fen, &side)) return 0;
  SearchSettings saved = benchSettings(depth);
  clearSearchMemory();
  searchPosition(side);
  restoreSettings(saved);
  return nodeCount;
}

uint64_t runBench(int depth, uint64_t* nodesPerSecond) {
  if (depth < 1) depth = BENCH_DEFAULT_DEPTH;
  // alphaBeta returns at once at ply MAX_PLY - 1 = 59, so a request for 100 becomes 59.
  if (depth > MAX_PLY - 1) depth = MAX_PLY - 1;
  // Copies the whole structure, tables included: the four line attack tables alone take 4 * 64 *
  // 256 * 8 = 524288 bytes, a lot for a local variable. This must come before the first
  // benchPosition call.
  savedGame = pos;
  uint64_t total = 0;
  long long start = nowCentiseconds();
  for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
    uint64_t nodes = benchPosition(BENCH_POSITIONS[i], depth);
    printf("Position %2d: %10" PRIu64 " nodes  %s\n", i + 1, nodes, BENCH_POSITIONS[i]);
    total += nodes;
  }
  long long elapsed = nowCentiseconds() - start;
  // A run shorter than one clock unit would otherwise divide by zero below.
  if (elapsed < 1) elapsed = 1;
  pos = savedGame;
  // The table still holds entries from the last bench position, which do not belong to the
  // restored game. The game's own entries were lost when the first position was searched.
  clearTable();
  printf("\nNodes searched: %" PRIu64 "\n", total);
  // The time is in hundredths of a second: 5,000,000 nodes in 250 units give 500,000,000 / 250 =
  // 2,000,000 per second. Multiplying first matters, since 100 / 250 is 0 in integers.
  uint64_t nps = total * 100 / uint64_t(elapsed);
  printf("Nodes/second: %" PRIu64 "\n", nps);
  // The speed is optional for the caller, who may pass null. The returned total does not depend on
  // the clock reading taken here.
  if (nodesPerSecond) *nodesPerSecond = nps;
  return total;
}
