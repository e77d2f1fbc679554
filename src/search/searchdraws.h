// The draws a search node scores as 0 before it looks at any move.
#pragma once

#include "position/drawrules.h"

// What the game's end may still play on: a minor piece each, or two knights,
// whatever the other side has.
inline bool drawnByMaterial() {
  if (!noPawnsLeft()) return false;
  return bothBelowARook() || twoKnightsAlone(true) || twoKnightsAlone(false);
}

// Two earlier occurrences with the same side to move since the last irreversible move.
inline bool drawnByRepetition() {
  if (pos.ply <= 2) return false;
  int last = pos.ply - pos.fiftyCount;
  if (last < 0) last = 0;
  return occurredTwiceBefore(last, false);
}

inline bool drawnInSearch() {
  return fiftyMovesReached() || drawnByMaterial() || drawnByRepetition();
}
