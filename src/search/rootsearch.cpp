// One iteration's search of the root moves, resumable after a fail high or low.
#include "search/rootsearch.h"

#include <cinttypes>
#include <cstdio>

#include <string>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/settings.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/matescore.h"
#include "search/picker.h"
#include "search/pvline.h"
#include "search/quiesce.h"
#include "search/timecontrol.h"

void (*thinkingLineHook)(int depth);

namespace {

void printProgress(const MoveList& list) {
  if (quietSearch || thinkingLineHook) return;
  if (analyzeMode)
    printf("stat01: %d %" PRIu64 " %d %d %d\n", int(nowCentiseconds() - searchStart), nodeCount,
           iterationDepth, list.count - list.current - 1, list.count);
  else if (!xboardMode)
    printf("\r [%d] (%2d/%d)", iterationDepth, list.current + 1, list.count);
}

int elapsedCentiseconds() { return int(nowCentiseconds() - searchStart); }

int bestScore() { return pvTable[1][0].score; }

int searchRootMove(int newDepth, int side, int alpha, int beta) {
  if (newDepth > 0) return -alphaBeta(newDepth, 2, 1 - side, alpha, beta, 1);
  return -quiesce(2, 1 - side, alpha, beta);
}

}  // namespace

int rootSearch(int depth, int side, int alpha, int beta) {
  MoveList& list = pos.moveLists[1];

  // Step 1. Clock and input every 256 nodes
  pollEvery256Nodes(nodeCount);

  // Step 2. Resume after the move where the last call stopped
  list.current++;
  if (list.count == 0 || list.current >= list.count) {
    pos.pickerState[1] = PICK_DONE;
    return alpha;
  }

  for (;;) {
    ScoredMove& entry = list.entries[list.current];

    // Step 3. Search the move: full window for the first, scout and re-search after
    printProgress(list);
    nodeCount++;
    makeMove(1, entry, side);
    pos.searchPath.entries[1] = entry;
    int e = inCheck(1 - side) ? 1 : 0;
    pos.inCheckAt[2] = uint8_t(e);
    int newDepth = depth + e - 1;
    int s;
    if (list.current == 0) {
      s = searchRootMove(newDepth, side, -beta, -alpha);
    } else {
      s = searchRootMove(newDepth, side, -alpha - 1, -alpha);
      if (s > alpha && s < beta) s = searchRootMove(newDepth, side, -beta, -alpha);
    }
    pos.searchPath.entries[1].score = s;
    entry.score = s;
    unmakeMove(entry, side);

    // A move whose search was cut short by the clock or by input has no score.
    bool stopped = searchStopped();
    if (!stopped) {
      if (s > alpha) {
        copyPrincipalVariation(1);
        printPvLine(iterationDepth);
        if (s >= beta) return s;
        alpha = s;
      } else if (list.current == 0) {
        return alpha;
      }
    }

    // Step 4. Next move
    list.current++;
    if (list.current >= list.count) {
      pos.pickerState[1] = PICK_DONE;
      return alpha;
    }
  }
}

void printPvLine(int depth) {
  pvTable[1][0].score = pos.searchPath.entries[1].score;
  if (quietSearch) return;
  rootLineText = principalVariationText();
  if (thinkingLineHook) {
    thinkingLineHook(depth);
    return;
  }
  if (thinkingHidden()) return;
  const MoveList& list = pos.moveLists[1];
  int cs = elapsedCentiseconds();
  const std::string& pv = rootLineText;
  if (!xboardMode) {
    printf("\r [%d] (%2d/%d)  n: %8" PRIu64 " %5.2f   % 7.2f %s\n", depth, list.current + 1,
           list.count, nodeCount, cs / 100.0, bestScore() / 100.0, pv.c_str());
    return;
  }
  printf("%d %d %d %" PRIu64 " %s\n", depth, xboardScore(bestScore()), cs, nodeCount, pv.c_str());
  logLine("[%2d] (%2d/%d) n: %8" PRIu64 "  %5.2f   % 7.2f %s", depth, list.current + 1, list.count,
          nodeCount, cs / 100.0, bestScore() / 100.0, pv.c_str());
}
