/*
 * Judges from piece and pawn counts how much of an end-game lead to keep. The sign of the score
 * names the stronger side, and the first rule that matches decides, so pawnless endings are
 * settled before opposite bishops are looked at.
 */
#include "eval/endgamescale.h"

#include "position/attacks.h"
#include "position/position.h"

namespace {

// Pieces in pawns: what a minor piece's edge is measured by.
int pieceValue(bool white) {
  return white ? 3 * (pos.whiteKnightCount + pos.whiteBishopCount) + 5 * pos.whiteRookCount +
                     9 * pos.whiteQueenCount
               : 3 * (pos.blackKnightCount + pos.blackBishopCount) + 5 * pos.blackRookCount +
                     9 * pos.blackQueenCount;
}

bool oppositeBishopsAlone() {
  if (pos.whiteBishopCount != 1 || pos.blackBishopCount != 1) return false;
  if (pos.whiteNonPawns != 1 || pos.blackNonPawns != 1) return false;
  bool whiteLight = (pos.whiteBishops & pos.lightSquares) != 0;
  bool blackLight = (pos.blackBishops & pos.lightSquares) != 0;
  return whiteLight != blackLight;
}

}  // namespace

int endGameScale(int endScore) {
  if (endScore == 0) return 64;
  bool white = endScore > 0;
  int strongPawns = white ? pos.whitePawnCount : pos.blackPawnCount;
  int strong = pieceValue(white), weak = pieceValue(!white);
  // Without pawns, a lone knight (3) keeps 0, and a rook against a bishop (5 - 3 = 2) keeps 16 of
  // 64.
  if (strongPawns == 0 && strong - weak <= 3) return strong <= 3 ? 0 : 16;
  if (oppositeBishopsAlone()) return 32;
  // Rook and pawn against rook lands here; strong > 0 leaves pure pawn endings at full score.
  if (strongPawns <= 1 && strong == weak && strong > 0) return 40;
  return 64;
}
