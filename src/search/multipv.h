// Several best lines at the root. An iteration searches the root list in passes: pass
// k searches the moves from place k on and brings its best move to place k, so the
// first k places hold the k best lines, each with a different first move.
#pragma once

#include "position/types.h"

constexpr int MAX_MULTI_PV = 16;

// The hosts' setting: how many lines an analysis shows (1 to MAX_MULTI_PV).
extern int multiPvSetting;

struct RootLine {
  int score;
  int length;  // moves in the line
  ScoredMove moves[MAX_PLY + 1];
};

// What the search under way finds: lines reported (a host's analysis) and lines searched
// (the reported ones, or more when a level chooses among them). Both at least 1.
struct RootLinePlan {
  int reported;
  int searched;
  bool numbered;  // several lines asked for, even if the root has fewer moves
};
extern RootLinePlan rootLinePlan;
// The pass under way: the root list's place it starts at, from 0.
extern int rootPass;
// The lines of the last iteration whose passes all ended, best first, and their count.
extern RootLine rootLines[MAX_MULTI_PV];
extern int rootLineCount;
extern int rootLineDepth;

// Called as the search starts: the plan, capped by the moves at the root; no lines yet.
void planRootLines(int reported, int searched, int moves);
// Passes the iteration runs: the plan's searched lines.
int rootPassCount();
// The place of the current pass's line among those reported, from 1; 0 when one line
// alone was asked for, so that single-line output stays as it always was.
int reportedLineNumber();
// Whether the current pass's lines go to the hosts at all.
bool passReported();
// After pass k: brings the pass's best move (pvTable's row 1) to place k of the root
// list, the others keeping their order, and keeps its line in slot k of the iteration.
void keepPassLine(MoveList& list, int k, int score);
// After the passes: pvTable's row 1 is line 1 again, and the lines of the iteration
// (count of them complete) become rootLines.
void finishPasses(int count);
// Puts a kept line into pvTable's row 1, as the search leaves its best line.
void lineToPrincipalVariation(const RootLine& line);
