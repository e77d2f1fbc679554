// Repetitions of the current position in the game and search history.
#pragma once

#include "position/position.h"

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
