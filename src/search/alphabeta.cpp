// Principal-variation alpha-beta search below the root.
#include "search/alphabeta.h"

#include "common/counters.h"
#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/position.h"
#include "search/nullmove.h"
#include "search/picker.h"
#include "search/quiesce.h"
#include "search/score.h"
#include "search/searchdraws.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

inline bool isPvWindow(int ply, int alpha, int beta) {
  if (ply & 1) return alpha == root_alpha && beta == root_beta;
  return alpha == -root_beta && beta == -root_alpha;
}

inline int childScore(int newDepth, int ply, int other, int alpha, int beta) {
  if (newDepth > 0) return -alphaBeta(newDepth, ply + 1, other, alpha, beta, 1);
  return -quiesce(ply + 1, other, alpha, beta);
}

// Step 5. Table probe: true with the stored score when its bound decides the node;
// any usable entry turns the null move off.
inline bool tableCutoff(int side, int depth, int ply, int alpha, int beta, int& nullMoveAllowed,
                        int& score) {
  ProbeResult probe;
  if (!probeTable(side, depth, ply, &probe)) return false;
  score = probe.score;
  if (probe.bound == BOUND_EXACT) return true;
  if (probe.bound == BOUND_UPPER && probe.score <= alpha) return true;
  if (probe.bound == BOUND_LOWER && probe.score >= beta) return true;
  nullMoveAllowed = 0;
  return false;
}

// Step 6. Null move with R = 3, only in scout windows: true with the score when
// passing still reaches beta.
inline bool nullMoveCutoff(int depth, int ply, int side, int alpha, int beta, int& score) {
  int pieces = side == WHITE ? pos.whitePieceCount : pos.blackPieceCount;
  if (pos.inCheckAt[ply] || pieces <= 5 || depth <= 3 || beta - 1 != alpha) return false;
  int s = searchAfterPass(
      ply, [=] { return -alphaBeta(depth - 3, ply + 1, 1 - side, -beta, -beta + 1, 0); });
  if (s < beta) return false;
  if (!searchStopped()) storeLowerBound(side, depth, s);
  score = s;
  return true;
}

// Step 9. Extensions and the reduction before the horizon: the depth left after
// entry, which has just been made.
inline int depthAfter(const ScoredMove& entry, int depth, int ply, int side, int best) {
  int e = 0;
  pos.inCheckAt[ply + 1] = 0;
  if (enemyKingAttackedAfter(entry.move, side)) {
    pos.inCheckAt[ply + 1] = 1;
    e = 1;
  }
  int to = moveTo(entry.move);
  if (movePiece(entry.move) == PAWN && to >= 8 && to <= 15) e = 1;
  if (depth == 2 && !pos.inCheckAt[ply] && e == 0) {
    int v = evaluate();
    knownEvalPly = ply + 1;
    knownEval = v;
    if (side == BLACK) v = -v;
    if (v + 50 < best) e = -1;
  }
  return depth + e - 1;
}

// Step 10. Full window on the principal variation, scout and re-search elsewhere.
inline int searchMove(int newDepth, int ply, int other, int best, int beta) {
  if (isPvWindow(ply, best, beta)) return childScore(newDepth, ply, other, -beta, -best);
  int s = childScore(newDepth, ply, other, -best - 1, -best);
  if (s > best && s < beta) {
    pvsresearch++;
    s = childScore(newDepth, ply, other, -beta, -best);
  }
  return s;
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
  if (searchStopped()) return beta;

  // Step 3. Clock and input every 256 nodes; the flags act from the next node on
  pollEvery256Nodes(nodeCount);

  // Step 4. Draws by rule
  if (drawnInSearch()) return 0;

  // Step 5. Table probe
  int cutoff;
  if (tableCutoff(side, depth, ply, alpha, beta, nullMoveAllowed, cutoff)) return cutoff;

  // Step 6. Null move
  if (nullMoveAllowed && nullMoveCutoff(depth, ply, side, alpha, beta, cutoff)) return cutoff;

  // Step 7. The moves, from the picker
  MoveList& list = pos.moveLists[ply];
  pos.pickerState[ply] = PICK_HASH_MOVE;
  int legal = 0;
  while (pos.pickerState[ply] != PICK_DONE) {
    if (!pickNextMove(ply, side)) continue;
    ScoredMove& entry = list.entries[list.current];

    // Step 8. Make it; a move that leaves the own king attacked is no move
    makeMove(ply, entry, side);
    if (depth > 1) prefetchSlot(other);
    pos.searchPath.entries[ply] = entry;
    int s;
    if (kingAttackedAfter(entry.move, side, pos.inCheckAt[ply])) {
      s = ILLEGAL_SCORE;
    } else {
      legal++;

      // Step 9. Extensions and the reduction before the horizon
      int newDepth = depthAfter(entry, depth, ply, side, best);

      // Step 10. The move's score
      s = searchMove(newDepth, ply, other, best, beta);
    }

    // Step 11. Take it back
    entry.score = s;
    unmakeMove(entry, side);
    knownEvalPly = 0;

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
    // mated at ply 50 or nearer still scores beyond the root's mate mark MATE_FOUND.
    best = ply - MATE_SCORE;
  }

  // Step 14. Store the node's result
  if (!searchStopped()) storeNodeResult(side, depth, pvTable[ply][0].move, best, best > alpha0);
  return best;
}
