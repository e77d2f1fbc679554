#include "position/drawrules.h"

#include "position/gamehistory.h"

namespace {

bool noMatePossible() {
  if (pos.whiteMaterial == 0 || pos.blackMaterial == 0) return true;
  Bitboard bishops = pos.whiteBishops | pos.blackBishops;
  bool bishopsOnly = pos.whiteBishopCount == 1 && pos.blackBishopCount == 1 &&
                     pos.whiteNonPawns == 1 && pos.blackNonPawns == 1;
  return bishopsOnly && ((bishops & pos.lightSquares) == 0 || (bishops & pos.darkSquares) == 0);
}

}  // namespace

DrawRule drawByRule() {
  if (fiftyMovesReached()) return DRAW_BY_FIFTY_MOVES;
  if (noPawnsLeft()) {
    // Below a rook each: only claimed where no mate is possible at all (a bare king
    // against at most a minor piece, or bishops on squares of one colour); a
    // knight against a bishop can still be mated, and interfaces forfeit the claim.
    if (bothBelowARook() && noMatePossible()) return DRAW_BY_MATERIAL;
    // Two knights cannot force mate, but only a bare king is sure not to lose.
    if (twoKnightsAlone(true) && pos.blackMaterial == 0) return DRAW_BY_MATERIAL;
    if (twoKnightsAlone(false) && pos.whiteMaterial == 0) return DRAW_BY_MATERIAL;
  }
  int n = pos.ply;
  if (n > 2) {
    // Positions before the last set-up or the last irreversible move cannot recur.
    int lowest = n - pos.fiftyCount;
    if (lowest < setupPly) lowest = setupPly;
    if (occurredTwiceBefore(lowest, true)) return DRAW_BY_REPETITION;
  }
  return NO_DRAW;
}
