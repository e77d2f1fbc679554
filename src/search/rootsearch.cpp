// One iteration's search of the root moves, resumable after a fail high or low.
#include "search/rootsearch.h"

#include "common/counters.h"
#include "common/settings.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/modernsearch.h"
#include "search/multipv.h"
#include "search/picker.h"
#include "search/pvline.h"
#include "search/quiesce.h"
#include "search/searchreport.h"
#include "search/timecontrol.h"

namespace {

void reportRootMove(const MoveList& list) {
  if (!searchReportsWanted() || !passReported()) return;
  SearchReport r = searchReportNow(REPORT_ROOT_MOVE);
  r.moveNumber = list.current + 1;
  r.moveCount = list.count;
  sendSearchReport(r);
}

int searchRootMove(int newDepth, int side, int alpha, int beta) {
  // A scout of a later root move expects it to fail low, so its reply to cut off.
  if (modernSearchOn())
    return searchModernChild(newDepth, 1, 1 - side, alpha, beta, beta - alpha == 1);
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

    // Step 3. Search the move: full window for the pass's first, scout and re-search after
    reportRootMove(list);
    nodeCount++;
    makeMove(1, entry, side);
    pos.searchPath.entries[1] = entry;
    int e = inCheck(1 - side) ? 1 : 0;
    pos.inCheckAt[2] = uint8_t(e);
    int newDepth = depth + e - 1;
    int s;
    if (list.current == rootPass) {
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
        reportBestLine(iterationDepth);
        if (s >= beta) return s;
        alpha = s;
      } else if (list.current == rootPass) {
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

void reportBestLine(int depth) {
  pvTable[1][0].score = pos.searchPath.entries[1].score;
  if (quietSearch || !passReported()) return;
  std::string text = principalVariationText();
  // A status request shows the best line, the first pass's.
  if (rootPass == 0) rootLineText = text;
  const MoveList& list = pos.moveLists[1];
  SearchReport r = searchReportNow(REPORT_BEST_LINE);
  r.depth = depth;
  r.lineNumber = reportedLineNumber();
  r.moveNumber = list.current + 1;
  r.moveCount = list.count;
  r.line = text;
  sendSearchReport(r);
}
