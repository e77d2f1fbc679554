// Principal-variation alpha-beta search below the root.
#include "search/alphabeta.h"

#include "common/counters.h"
#include "eval/evaluate.h"
#include "common/settings.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/position.h"
#include "search/picker.h"
#include "search/quiesce.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

bool drawnByMaterial() {
  if (pos.whitePawnCount != 0 || pos.blackPawnCount != 0) return false;
  if (pos.whiteMaterial < 500 && pos.blackMaterial < 500) return true;
  return (pos.whiteMaterial == 640 && pos.whiteKnightCount == 2) ||
         (pos.blackMaterial == 640 && pos.blackKnightCount == 2);
}

// Two earlier occurrences with the same side to move since the last irreversible move.
bool drawnByRepetition() {
  if (pos.ply <= 2) return false;
  int last = pos.ply - pos.fiftyCount;
  if (last < 0) last = 0;
  int seen = 0;
  for (int i = pos.ply - 2; i >= last; i -= 2)
    if (pos.keyStack[i] == pos.hashKey && ++seen == 2) return true;
  return false;
}

// Once the search is to stop, nodes return without searching: their scores are no
// result and must not reach the table.
inline bool searchStopped() { return abortFlag || (timeUp && !analyzeMode); }

inline bool isPvWindow(int ply, int alpha, int beta) {
  if (ply & 1) return alpha == root_alpha && beta == root_beta;
  return alpha == -root_beta && beta == -root_alpha;
}

inline int childScore(int newDepth, int ply, int other, int alpha, int beta) {
  if (newDepth > 0) return -alphaBeta(newDepth, ply + 1, other, alpha, beta, 1);
  return -quiesce(ply + 1, other, alpha, beta);
}

}  // namespace

int alphaBeta(int depth, int ply, int side, int alpha, int beta, int nullMoveAllowed) {
  const int alpha0 = alpha;
  const int other = 1 - side;
  int best = alpha;

  // Step 1. The stacks end here
  if (ply >= MAX_PLY - 1) return beta;

  // Step 2. Count the node; a stopped search returns at once
  nodeCount++;
  if (abortFlag) return beta;
  if (timeUp && !analyzeMode) return beta;

  // Step 3. Clock and input every 256 nodes; the flags act from the next node on
  if ((nodeCount & 255) == 255) pollTimeAndInput();

  // Step 4. Draws by rule
  if (pos.fiftyCount > 99) return 0;
  if (drawnByMaterial()) return 0;
  if (drawnByRepetition()) return 0;

  // Step 5. Table probe
  ProbeResult probe;
  if (probeTable(side, depth, ply, &probe)) {
    if (probe.bound == BOUND_EXACT) return probe.score;
    if (probe.bound == BOUND_UPPER && probe.score <= alpha) return probe.score;
    if (probe.bound == BOUND_LOWER && probe.score >= beta) return probe.score;
    nullMoveAllowed = 0;
  }

  // Step 6. Null move with R = 3, only in scout windows
  int pieces = side == WHITE ? pos.whitePieceCount : pos.blackPieceCount;
  if (nullMoveAllowed && !pos.inCheckAt[ply] && pieces > 5 && depth > 3 && beta - 1 == alpha) {
    int savedWhite = pos.epAfterWhite[ply + 1], savedBlack = pos.epAfterBlack[ply + 1];
    pos.epAfterWhite[ply + 1] = -1;
    pos.epAfterBlack[ply + 1] = -1;
    // The side that passes was not in check, so its opponent is not either.
    pos.inCheckAt[ply + 1] = 0;
    int s = -alphaBeta(depth - 3, ply + 1, other, -beta, -beta + 1, 0);
    pos.epAfterWhite[ply + 1] = savedWhite;
    pos.epAfterBlack[ply + 1] = savedBlack;
    if (s >= beta) {
      if (!searchStopped()) storeLowerBound(side, depth, s);
      return s;
    }
  }

  // Step 7. The moves, from the picker
  MoveList& list = pos.moveLists[ply];
  pos.pickerState[ply] = 9;
  int legal = 0;
  while (pos.pickerState[ply] != 10) {
    if (!pickNextMove(ply, side)) continue;
    ScoredMove& entry = list.entries[list.current];

    // Step 8. Make it; a move that leaves the own king attacked is no move
    makeMove(ply, entry, side);
    pos.searchPath.entries[ply] = entry;
    int s;
    if (inCheck(side)) {
      s = -32767;
    } else {
      legal++;

      // Step 9. Extensions and the reduction before the horizon
      int e = 0;
      pos.inCheckAt[ply + 1] = 0;
      if (inCheck(other)) {
        pos.inCheckAt[ply + 1] = 1;
        e = 1;
      }
      int to = moveTo(entry.move);
      if (movePiece(entry.move) == PAWN && to >= 8 && to <= 15) e = 1;
      if (depth == 2 && !pos.inCheckAt[ply] && e == 0) {
        int v = evaluate();
        if (side == BLACK) v = -v;
        if (v + 50 < best) e = -1;
      }
      int newDepth = depth + e - 1;

      // Step 10. Full window on the principal variation, scout and re-search elsewhere
      if (isPvWindow(ply, best, beta)) {
        s = childScore(newDepth, ply, other, -beta, -best);
      } else {
        s = childScore(newDepth, ply, other, -best - 1, -best);
        if (s > best && s < beta) {
          pvsresearch++;
          s = childScore(newDepth, ply, other, -beta, -best);
        }
      }
    }

    // Step 11. Take it back
    entry.score = s;
    unmakeMove(entry, side);

    // Step 12. Cut-off or a new best line
    if (s > best) {
      if (s >= beta) {
        if (!searchStopped()) storeLowerBound(side, depth, s);
        Refutation++;
        recordCutoff(ply);
        return s;
      }
      copyPrincipalVariation(ply);
      best = s;
    }
  }

  // Step 13. No legal move: mate or stalemate
  if (legal == 0) {
    if (!inCheck(side)) return 0;
    // The mated side's score rises with the mate's distance, so the shorter mate wins;
    // mated at ply 50 or nearer still scores beyond the root's mate mark of 29949.
    best = ply - 30000;
  }

  // Step 14. Store the node's result
  if (!searchStopped())
    storeNodeResult(side, depth, pvTable[ply][0].move, best, best > alpha0);
  return best;
}
