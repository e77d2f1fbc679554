#include "search/modernsearch.h"

#include <cmath>

#include "common/counters.h"
#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/position.h"
#include "search/history.h"
#include "search/nullmove.h"
#include "search/picker.h"
#include "search/pv.h"
#include "search/quiesce.h"
#include "search/score.h"
#include "search/searchdraws.h"
#include "search/staticexchange.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

// Late-move reductions by depth and move number, ln d * ln m / 2.
constexpr int REDUCTION_SIZE = 64;
int reductions[REDUCTION_SIZE][REDUCTION_SIZE];

void buildReductions() {
  for (int d = 1; d < REDUCTION_SIZE; d++)
    for (int m = 1; m < REDUCTION_SIZE; m++)
      reductions[d][m] = int(0.5 + std::log(double(d)) * std::log(double(m)) / 2.0);
}

int reduction(int depth, int moveNumber) {
  return reductions[depth < REDUCTION_SIZE ? depth : REDUCTION_SIZE - 1]
                   [moveNumber < REDUCTION_SIZE ? moveNumber : REDUCTION_SIZE - 1];
}

// Each node's static score, for the node two plies on: NO_EVAL in check.
constexpr int NO_EVAL = -INFINITE_SCORE;
int staticEvals[MAX_PLY + 1];

inline bool isQuiet(Move move) {
  return moveCaptured(move) == NO_PIECE && movePromotion(move) == 0;
}

// The moves handed out alone (hash, principal variation, killers) come again in the
// full list; the node searches each once.
struct TriedMoves {
  Move moves[4];
  int count = 0;
  bool contains(Move move) const {
    for (int i = 0; i < count; i++)
      if (moves[i] == move) return true;
    return false;
  }
};

inline bool handedOutAlone(int stage) {
  return stage == PICK_HASH_MOVE || stage == PICK_PV_MOVE || stage == PICK_FIRST_KILLER ||
         stage == PICK_SECOND_KILLER;
}

void rememberKiller(int ply, Move move) {
  KillerPair& killer = pos.killers[ply];
  if (killer.move1 == move) return;
  killer.move2 = killer.move1;
  killer.move1 = move;
}

// A quiet move refuted the position: it becomes a killer and the counter-move to the
// opponent's last move, and gains history over the quiet moves that failed before it.
void rewardCutoff(int ply, int side, int depth, Move move, const Move* failed, int failedCount) {
  rememberKiller(ply, move);
  rewardQuiet(side, move, depth);
  for (int i = 0; i < failedCount; i++) penalizeQuiet(side, failed[i], depth);
  Move previous = pos.searchPath.entries[ply - 1].move;
  if (previous) setCounterMove(side, previous, move);
}

// Pruning before the moves: true with the score when the node is decided without them.
bool prunedBeforeMoves(int depth, int ply, int side, int alpha, int beta, int eval, bool improving,
                       bool cutNode, int& score) {
  // Reverse futility: so far above beta that a quiet move of the opponent will not
  // bring the score back; a ply's margin less when the side's score is rising.
  if (depth <= 7 && eval - 70 * (depth - improving) >= beta && eval < MATE_FOUND) {
    score = eval;
    return true;
  }
  // Razoring: so far below alpha that only captures might help.
  if (depth <= 2 && eval + 250 * depth < alpha) {
    int q = quiesce(ply, side, alpha, alpha + 1);
    if (q <= alpha) {
      score = q;
      return true;
    }
  }
  // The null move, with a larger reduction the deeper and the higher above beta.
  int nonPawns = side == WHITE ? pos.whiteNonPawns : pos.blackNonPawns;
  if (depth >= 2 && eval >= beta && nonPawns > 0 && beta > -MATE_FOUND && beta < MATE_FOUND) {
    int r = 3 + depth / 4 + ((eval - beta) / 200 < 3 ? (eval - beta) / 200 : 3);
    // The reply to a pass has no counter-move.
    pos.searchPath.entries[ply].move = 0;
    int s = searchAfterPass(ply, [=] {
      if (depth - 1 - r <= 0) return -quiesce(ply + 1, 1 - side, -beta, -beta + 1);
      return -modernSearch(depth - 1 - r, ply + 1, 1 - side, -beta, -beta + 1, false, !cutNode);
    });
    if (s >= beta && !searchStopped()) {
      score = s >= MATE_FOUND ? beta : s;
      return true;
    }
  }
  return false;
}

}  // namespace

// A child of ply at depth (quiescence at the horizon), in the child's window.
int searchModernChild(int depth, int ply, int other, int alpha, int beta, bool cutNode) {
  if (depth > 0) return -modernSearch(depth, ply + 1, other, alpha, beta, true, cutNode);
  pvEnd[ply + 1] = ply;
  // Quiescence plays captures only, so no later node of it can repeat a position or
  // reach the fifty-move rule: a draw by either is seen here or not at all.
  if (drawnByRepetition() || fiftyMovesReached()) return 0;
  return -quiesce(ply + 1, other, alpha, beta);
}

void setSearchStyle(SearchStyle style) {
  if (style == searchStyle) return;
  // The two styles write their table entries and killers differently.
  searchStyle = style;
  clearTable();
  clearHistory();
}

void startModernSearch() {
  if (reductions[2][2] == 0) buildReductions();
  newTableGeneration();
  ageHistory();
  // The root computes no static score; its slot holds an even score, so a grandchild
  // of the root is improving when its own score is above even.
  staticEvals[1] = 0;
}

int modernSearch(int depth, int ply, int side, int alpha, int beta, bool nullMoveAllowed,
                 bool cutNode) {
  const int other = 1 - side;
  const bool pvNode = beta - alpha > 1;
  const bool inCheck = pos.inCheckAt[ply] != 0;
  pvEnd[ply] = ply - 1;

  // Step 1. The stacks end here; count the node; a stopped search returns at once
  if (ply >= MAX_PLY - 1) return beta;
  nodeCount++;
  if (searchStopped()) return beta;
  pollEvery256Nodes(nodeCount);

  // Step 2. Draws by rule
  if (drawnInSearch()) return 0;

  // Step 3. Table probe: a deep enough bound decides a node off the principal variation
  ProbeResult probe;
  int storedDepth;
  const bool stored = readTableEntry(side, ply, &probe, &storedDepth);
  if (stored) {
    if (!pvNode && storedDepth >= depth && boundDecides(probe, alpha, beta)) return probe.score;
  } else {
    pos.hashMoves[ply].move = 0;
  }
  // No move to try first: a shallower search is the cheaper way to find one.
  if (depth >= 4 && pos.hashMoves[ply].move == 0) depth--;

  // Step 4. The static score, and pruning before the moves
  int eval = 0;
  staticEvals[ply] = NO_EVAL;
  if (!inCheck) {
    int v = evaluate();
    eval = (side == WHITE ? v : -v) + TEMPO;
    staticEvals[ply] = eval;
    // A stored bound beyond the static score, on the side it bounds, is the better guess.
    if (stored && probe.score > -MATE_FOUND && probe.score < MATE_FOUND &&
        (probe.bound == BOUND_EXACT || (probe.bound == BOUND_LOWER && probe.score > eval) ||
         (probe.bound == BOUND_UPPER && probe.score < eval)))
      eval = probe.score;
  }
  // The side's static score above its score two plies before: its position is getting
  // better, so cut-offs are likelier and the late moves matter more.
  const bool improving = !inCheck && ply >= 3 && staticEvals[ply - 2] != NO_EVAL &&
                         staticEvals[ply] > staticEvals[ply - 2];
  int score;
  if (!pvNode && !inCheck && nullMoveAllowed &&
      prunedBeforeMoves(depth, ply, side, alpha, beta, eval, improving, cutNode, score))
    return score;

  // Step 5. The moves, from the picker
  const int alpha0 = alpha;
  int best = -INFINITE_SCORE;
  Move bestMove = 0;
  TriedMoves tried;
  Move quiets[64];
  int quietCount = 0, legal = 0;
  // Quiet moves searched near the horizon before the rest are pruned; fewer for a side
  // whose score is not rising.
  const int lateQuiets = improving ? 3 + depth * depth : (3 + depth * depth) * 2 / 3;
  MoveList& list = pos.moveLists[ply];
  pos.pickerState[ply] = PICK_HASH_MOVE;
  while (pos.pickerState[ply] != PICK_DONE) {
    int stage = pos.pickerState[ply];
    if (!pickNextMove(ply, side)) continue;
    ScoredMove& entry = list.entries[list.current];
    Move move = entry.move;
    if (tried.contains(move)) continue;
    if (handedOutAlone(stage)) tried.moves[tried.count++] = move;
    // Near the horizon a capture that loses material in the exchange is not tried.
    if (!pvNode && !inCheck && depth <= 3 && legal > 0 && best > -MATE_FOUND &&
        stage == PICK_NEXT_OF_ALL && moveCaptured(move) != NO_PIECE &&
        losingCaptureExchange(entry) < -100 * depth)
      continue;
    // Near the horizon a quiet move that leaves its piece to be taken is not tried.
    bool quietLoses = !pvNode && !inCheck && depth <= 5 && legal > 0 && isQuiet(move) &&
                      !moveIsCastle(move) && !seeAtLeast(move, -60 * depth);

    // Step 6. Make it; a move that leaves the own king attacked is no move
    makeMove(ply, entry, side);
    prefetchSlot(other);
    pos.searchPath.entries[ply] = entry;
    if (kingAttackedAfter(move, side, inCheck)) {
      entry.score = ILLEGAL_SCORE;
      unmakeMove(entry, side);
      continue;
    }
    legal++;
    bool givesCheck = enemyKingAttackedAfter(move, side);
    pos.inCheckAt[ply + 1] = givesCheck;
    bool quiet = isQuiet(move);

    // Step 7. Late quiet moves far from the window, or that failed often, are not searched
    // The futility margin goes by the depth the move would be searched to once reduced.
    bool prunable = !pvNode && !inCheck && !givesCheck && quiet && legal > 1 && best > -MATE_FOUND;
    int reducedDepth = prunable ? depth - 1 - reduction(depth, legal) : 0;
    if (prunable && ((depth <= 4 && quietCount >= lateQuiets) ||
                     (reducedDepth <= 5 && depth <= 8 && eval + 90 + 90 * reducedDepth <= alpha) ||
                     quietLoses || (depth <= 3 && quietHistory(side, move) < -1500 * depth))) {
      unmakeMove(entry, side);
      continue;
    }

    // Step 8. Check extension; late quiet moves and captures that lose in the exchange
    // reduced, more where a cut-off is expected, searched again if they rise
    int newDepth = depth - 1 + (givesCheck ? 1 : 0);
    int s;
    if (legal == 1) {
      s = searchModernChild(newDepth, ply, other, -beta, -alpha, !pvNode && !cutNode);
    } else {
      int r = 0;
      if (depth >= 3 && quiet && !inCheck && !givesCheck && !handedOutAlone(stage)) {
        r = reduction(depth, legal) - (pvNode ? 1 : 0) + (improving ? 0 : 1) +
            (cutNode ? 2 : 0) - quietHistory(side, move) / 8192;
      } else if (depth >= 3 && !inCheck && !givesCheck && stage == PICK_NEXT_OF_ALL &&
                 moveCaptured(move) != NO_PIECE && movePromotion(move) == 0) {
        r = reduction(depth, legal) - (pvNode ? 1 : 0);
      }
      if (r > newDepth - 1) r = newDepth - 1;
      if (r < 0) r = 0;
      s = searchModernChild(newDepth - r, ply, other, -alpha - 1, -alpha, true);
      if (s > alpha && r > 0)
        s = searchModernChild(newDepth, ply, other, -alpha - 1, -alpha, !cutNode);
      if (s > alpha && s < beta) s = searchModernChild(newDepth, ply, other, -beta, -alpha, false);
    }

    // Step 9. Take it back
    entry.score = s;
    unmakeMove(entry, side);
    if (searchStopped()) return beta;

    // Step 10. Cut-off or a new best line
    if (s > best) {
      best = s;
      if (s > alpha) {
        bestMove = move;
        if (s >= beta) {
          if (quiet) rewardCutoff(ply, side, depth, move, quiets, quietCount);
          storeTableEntry(side, depth, ply, move, s, BOUND_LOWER);
          return s;
        }
        alpha = s;
        copyPrincipalVariation(ply);
      }
    }
    if (quiet && quietCount < 64) quiets[quietCount++] = move;
  }

  // Step 11. No legal move: mate or stalemate
  if (legal == 0) return inCheck ? ply - MATE_SCORE : 0;

  // Step 12. Store the node's result
  storeTableEntry(side, depth, ply, bestMove, best, best > alpha0 ? BOUND_EXACT : BOUND_UPPER);
  return best;
}
