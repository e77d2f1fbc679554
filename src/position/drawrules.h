// The draws by rule: the fifty-move rule, repetitions of the current position in the
// game and search history, and the material that the search and the game's end read.
#pragma once

#include "position/position.h"

// Half-moves without a capture or a pawn move after which the fifty-move rule holds.
constexpr int FIFTY_MOVE_PLIES = 100;
// A side's material below a rook's worth is a minor piece at most; two knights alone
// are worth exactly this much. Pawns are not counted in the material.
constexpr int ROOK_MATERIAL = 500;
constexpr int TWO_KNIGHTS_MATERIAL = 640;

inline bool fiftyMovesReached() { return pos.fiftyCount >= FIFTY_MOVE_PLIES; }

inline bool noPawnsLeft() { return pos.whitePawnCount == 0 && pos.blackPawnCount == 0; }

// Each side has a minor piece at most (no pawns asked).
inline bool bothBelowARook() {
  return pos.whiteMaterial < ROOK_MATERIAL && pos.blackMaterial < ROOK_MATERIAL;
}

// White (white true) or Black has two knights and no other piece.
inline bool twoKnightsAlone(bool white) {
  if (white) return pos.whiteMaterial == TWO_KNIGHTS_MATERIAL && pos.whiteKnightCount == 2;
  return pos.blackMaterial == TWO_KNIGHTS_MATERIAL && pos.blackKnightCount == 2;
}

// Whether the position stood twice before with the same side to move, looking back
// to ply lowest (and no further than ply 0); sameCastling also asks for the same
// castling rights.
inline bool occurredTwiceBefore(int lowest, bool sameCastling) {
  int seen = 0;
  for (int i = pos.ply - 2; i >= lowest && i >= 0; i -= 2) {
    if (pos.keyStack[i] != pos.hashKey) continue;
    if (sameCastling && pos.castleStack[i] != pos.castleLost) continue;
    if (++seen == 2) return true;
  }
  return false;
}

// Which rule, if any, draws the game as it stands: the fifty-move rule, material
// that cannot mate, or the third occurrence of the position (same castling rights)
// in the game's own history since its last set-up.
enum DrawRule { NO_DRAW, DRAW_BY_REPETITION, DRAW_BY_MATERIAL, DRAW_BY_FIFTY_MOVES };
DrawRule drawByRule();
