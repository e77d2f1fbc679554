// Quiescence search: captures only, until the side to move prefers to stand pat.
#include "search/quiesce.h"

#include "common/counters.h"
#include "common/exchangesort.h"
#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/picker.h"
#include "search/pv.h"
#include "search/score.h"
#include "search/staticexchange.h"
#include "search/tt.h"

int knownEvalPly, knownEval;

int staticExchange(int from, int to, bool enPassant) {
  int gain = enPassant ? 0 : pieceValue[pos.board[to] < 0 ? -pos.board[to] : pos.board[to]];
  Bitboard attackers = (attackersOf(to, WHITE) | attackersOf(to, BLACK)) & ~squareBit[from];
  attackers = addXrayAttackers(from, pos.direction[from][to], attackers);
  int last = from;
  int toCapture = pos.board[from] > 0 ? BLACK : WHITE;
  int sign = 1;
  // The board stays as it is, so the piece on last is the one that captured last;
  // every capture is counted as made, losing recaptures included.
  while (attackers) {
    sign = -sign;
    int taken = pos.board[last] < 0 ? -pos.board[last] : pos.board[last];
    int square = leastValuableAttacker(attackers, toCapture);
    if (square < 0) break;
    last = square;
    attackers &= ~squareBit[square];
    int step = pos.direction[square][to];
    if (step != 0) attackers = addXrayAttackers(square, step, attackers);
    gain += sign * pieceValue[taken];
    toCapture ^= 1;
  }
  return gain;
}

// Step 3's filter over the generated captures: victims too small to reach alpha and
// exchanges that lose material are dropped; those kept move to the front with their
// expected gain as ordering score. False when a king can be taken.
static bool filterCaptures(MoveList& list, int threshold) {
  int kept = 0;
  for (int i = 0; i < list.count; i++) {
    Move move = list.entries[i].move;
    int victim = pieceValue[moveCaptured(move)];
    // Even winning this piece for nothing leaves the side more than a pawn below alpha.
    if (victim < threshold) continue;
    // The move that led here left its own king in check.
    if (moveCaptured(move) == KING) return false;
    int gain = victim - pieceValue[movePiece(move)];
    if (gain < 0 || (gain == 0 && threshold > 0)) {
      // Modern weighs the exchange by the swap list, where each side may stop.
      gain = modernSearchOn() ? exchangeValue(move)
                              : staticExchange(moveFrom(move), moveTo(move), moveIsEnPassant(move));
      if (gain < 0) continue;
    }
    list.entries[kept].move = move;
    list.entries[kept].score = gain;
    kept++;
  }
  list.count = kept;
  return true;
}

// Exchange sort, highest score first.
static void sortCaptures(MoveList& list) {
  exchangeSort(list.entries, list.count, [](const ScoredMove& m) { return m.score; });
}

int quiesce(int ply, int side, int alpha, int beta) {
  // Step 1. The stacks end here
  if (ply >= MAX_PLY - 1) return beta;
  nodeCount++;

  // Step 1b. Modern keeps the table in quiescence too: a stored bound that decides the
  // window ends the node.
  const bool tableKept = modernSearchOn();
  const int alpha0 = alpha;
  if (tableKept) {
    ProbeResult probe;
    int storedDepth;
    if (readTableEntry(side, ply, &probe, &storedDepth) && boundDecides(probe, alpha, beta)) {
      pvEnd[ply] = ply - 1;
      return probe.score;
    }
  }

  // Step 2. Stand pat
  int whiteScore = ply == knownEvalPly ? evaluateAgain(knownEval) : evaluate();
  int standPat = (side == WHITE ? whiteScore : -whiteScore) + (tableKept ? TEMPO : 0);
  if (standPat == 100) standPat = 101;
  if (standPat > alpha) {
    if (standPat >= beta) {
      if (tableKept) storeTableEntry(side, 0, ply, 0, standPat, BOUND_LOWER);
      return standPat;
    }
    alpha = standPat;
    pvEnd[ply] = ply - 1;
  }

  // Step 3. Captures that can still raise alpha and do not lose material
  MoveList& list = pos.moveLists[ply];
  list.count = 0;
  generateCaptures(ply, side, list);
  int own = side == WHITE ? pos.whiteMaterial : pos.blackMaterial;
  int other = side == WHITE ? pos.blackMaterial : pos.whiteMaterial;
  int threshold = alpha - (own - other) - 100;
  if (!filterCaptures(list, threshold)) return beta;
  if (list.count > 1) sortCaptures(list);

  // Step 4. Search them, best first
  pos.pickerState[ply] = PICK_NEXT_CAPTURE;
  list.current = -1;
  while (pickNextMove(ply, side)) {
    ScoredMove& entry = list.entries[list.current];
    makeMove(ply, entry, side);
    // The reply probes the table first: its slot is fetched while the king is checked.
    if (tableKept) prefetchSlot(side ^ 1);
    pos.searchPath.entries[ply] = entry;
    int kingSquare = side == WHITE ? pos.whiteKingSquare : pos.blackKingSquare;
    int score = ILLEGAL_SCORE;
    if (!attackedBy(kingSquare, side ^ 1)) score = -quiesce(ply + 1, side ^ 1, -beta, -alpha);
    entry.score = score;
    unmakeMove(entry, side);
    if (score > alpha) {
      if (score >= beta) {
        if (tableKept) storeTableEntry(side, 0, ply, entry.move, score, BOUND_LOWER);
        return score;
      }
      copyPrincipalVariation(ply);
      alpha = score;
    }
  }
  if (tableKept)
    storeTableEntry(side, 0, ply, 0, alpha, alpha > alpha0 ? BOUND_EXACT : BOUND_UPPER);
  return alpha;
}
