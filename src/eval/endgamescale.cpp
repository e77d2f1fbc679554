#include "eval/endgamescale.h"

#include "position/attacks.h"
#include "position/position.h"

namespace {

constexpr int BISHOP_WORTH = MATERIAL_VALUE[BISHOP];
constexpr int ROOK_WORTH = MATERIAL_VALUE[ROOK];

int pieceMaterial(bool white) {
  return white ? pos.whiteMaterial - MATERIAL_VALUE[PAWN] * pos.whitePawnCount
               : pos.blackMaterial - MATERIAL_VALUE[PAWN] * pos.blackPawnCount;
}

bool oppositeBishops() {
  if (pos.whiteBishopCount != 1 || pos.blackBishopCount != 1) return false;
  bool whiteLight = (pos.whiteBishops & pos.lightSquares) != 0;
  bool blackLight = (pos.blackBishops & pos.lightSquares) != 0;
  return whiteLight != blackLight;
}

}  // namespace

int endgameScale(bool whiteAhead, Bitboard passed) {
  int strongPawns = whiteAhead ? pos.whitePawnCount : pos.blackPawnCount;
  int strong = pieceMaterial(whiteAhead), weak = pieceMaterial(!whiteAhead);
  // Without pawns a minor piece more does not win (two knights cannot force mate, a
  // rook against a minor rarely wins); with one pawn the other side may give up a
  // piece for it.
  if (strongPawns == 0 && strong - weak <= BISHOP_WORTH)
    return strong < ROOK_WORTH ? 0 : weak <= BISHOP_WORTH ? 4 : 14;
  if (strongPawns == 1 && strong - weak <= BISHOP_WORTH) return 48;
  if (oppositeBishops()) {
    // Bishops alone: the defender's bishop blockades on the squares the other cannot
    // reach, and only passed pawns on both wings break it.
    if (strong == BISHOP_WORTH && weak == BISHOP_WORTH) {
      int scale = 16 + 4 * popCount(passed);
      return scale < SCALE_FULL ? scale : SCALE_FULL;
    }
    // Otherwise each man of the side ahead, king and pawns counted, keeps more of it.
    int men = 1 + (whiteAhead ? pos.whitePieceCount : pos.blackPieceCount);
    int scale = 22 + 3 * men;
    return scale < SCALE_FULL ? scale : SCALE_FULL;
  }
  return SCALE_FULL;
}
