/*
 * Each pass leaves its line in pvTable's row 1; keepPassLine copies it to passLines, and
 * finishPasses publishes the set to rootLines. planRootLines must run first, as it sets the limits
 * and clears the old count.
 */
#include "search/multipv.h"

#include <algorithm>

#include "common/counters.h"
#include "search/pv.h"

int multiPvSetting = 1;
RootLinePlan rootLinePlan = {1, 1, false};
int rootPass;
RootLine rootLines[MAX_MULTI_PV];
int rootLineCount;
int rootLineDepth;

namespace {

// The lines of the iteration under way, slot k from pass k.
RootLine passLines[MAX_MULTI_PV];

}  // namespace

void planRootLines(int reported, int searched, int moves) {
  // Without moves the cap is still 1, because clamp needs an upper bound no lower than 1.
  int cap = std::max(1, std::min(moves, MAX_MULTI_PV));
  rootLinePlan.reported = std::clamp(reported, 1, cap);
  rootLinePlan.searched = std::clamp(std::max(reported, searched), 1, cap);
  rootLinePlan.numbered = reported > 1;
  rootPass = 0;
  rootLineCount = 0;
}

int rootPassCount() { return rootLinePlan.searched; }

int reportedLineNumber() { return rootLinePlan.numbered ? rootPass + 1 : 0; }

bool passReported() { return rootPass < rootLinePlan.reported; }

void keepPassLine(MoveList& list, int k, int score) {
  Move best = pvTable[1][0].move;
  int at = k;
  while (at < list.count && list.entries[at].move != best) at++;
  if (at < list.count) {
    ScoredMove entry = list.entries[at];
    // Shifting keeps the others in order: with k = 1 and the best at 3, places 1 and 2 move to 2
    // and 3.
    for (int i = at; i > k; i--) list.entries[i] = list.entries[i - 1];
    list.entries[k] = entry;
  }
  list.entries[k].score = score;
  RootLine& line = passLines[k];
  line.score = score;
  line.length = std::max(pvEnd[1], 1);
  for (int i = 0; i < line.length; i++) line.moves[i] = pvTable[1][i];
  line.moves[0].score = score;
}

void lineToPrincipalVariation(const RootLine& line) {
  for (int i = 0; i < line.length; i++) pvTable[1][i] = line.moves[i];
  pvTable[1][0].score = line.score;
  pvEnd[1] = line.length;
}

void finishPasses(int count) {
  if (count <= 0) return;
  // Later passes overwrote row 1, so the first pass's line is put back even after a cut-short
  // iteration.
  lineToPrincipalVariation(passLines[0]);
  rootPass = 0;
  // An iteration cut short keeps the complete lines of the one before it.
  if (count < rootLinePlan.searched && rootLineCount > 0) return;
  // A partial set gets here only while no lines have been published.
  for (int i = 0; i < count; i++) rootLines[i] = passLines[i];
  rootLineCount = count;
  rootLineDepth = iterationDepth;
}
