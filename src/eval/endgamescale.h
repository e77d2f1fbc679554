// Endings that material and the weights overrate: a side up no more than a minor
// piece with no pawns to queen, or bishops of opposite colours. There the end-game
// part of the score counts only in part.
#pragma once

#include "position/types.h"

// Out of SCALE_FULL: how much of the end-game score holds, given which side the
// end-game score favours and the passed pawns of both sides.
constexpr int SCALE_FULL = 64;
int endgameScale(bool whiteAhead, Bitboard passed);

// The end-game score so scaled; truncated toward zero, so a score and its colour
// mirror scale to opposites.
inline int scaledEnd(int end, int scale) { return end * scale / SCALE_FULL; }
