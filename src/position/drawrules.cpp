#include "position/drawrules.h"

#include "position/gamehistory.h"
#include "position/position.h"
#include "position/repetition.h"

namespace {

bool noMatePossible() {
  if (pos.whiteMaterial == 0 || pos.blackMaterial == 0) return true;
  Bitboard bishops = pos.whiteBishops | pos.blackBishops;
  bool bishopsOnly = pos.whiteBishopCount == 1 && pos.blackBishopCount == 1 &&
                     pos.whiteNonPawns == 1 && pos.blackNonPawns == 1;
  return bishopsOnly && ((bishops & pos.lightSquares) == 0 || (bishops & pos.darkSquares) == 0);
}

}  // namespace

int drawByRule() {
  if (pos.fiftyCount >= 100) return 5;
  if (pos.whitePawnCount == 0 && pos.blackPawnCount == 0) {
    // Below a rook each: only claimed where no mate is possible at all (a bare king
    // against at most a minor piece, or bishops on squares of one colour); a
    // knight against a bishop can still be mated, and interfaces forfeit the claim.
    if (pos.whiteMaterial < 500 && pos.blackMaterial < 500 && noMatePossible()) return 2;
    // Two knights cannot force mate, but only a bare king is sure not to lose.
    if (pos.whiteMaterial == 640 && pos.whiteKnightCount == 2 && pos.blackMaterial == 0) return 2;
    if (pos.blackMaterial == 640 && pos.blackKnightCount == 2 && pos.whiteMaterial == 0) return 2;
  }
  int n = pos.ply;
  if (n > 2) {
    // Positions before the last set-up or the last irreversible move cannot recur.
    int lowest = n - pos.fiftyCount;
    if (lowest < setupPly) lowest = setupPly;
    if (occurredTwiceBefore(lowest, true)) return 1;
  }
  return 0;
}
