// The game phase, from the pieces left on the board, and scores kept as a middle-game
// and an end-game value that the phase blends: a king that should hide while the
// queens are on should walk to the centre once they are gone.
#pragma once

#include "position/position.h"

// A knight or bishop counts 1, a rook 2, a queen 4: 24 with every piece on the board.
constexpr int FULL_PHASE = 24;

inline int gamePhase() {
  int phase = pos.whiteKnightCount + pos.blackKnightCount + pos.whiteBishopCount +
              pos.blackBishopCount + 2 * (pos.whiteRookCount + pos.blackRookCount) +
              4 * (pos.whiteQueenCount + pos.blackQueenCount);
  return phase < FULL_PHASE ? phase : FULL_PHASE;  // promotions may add pieces
}

struct PhasedScore {
  int middle, end;
};

inline void addTo(PhasedScore& total, PhasedScore part) {
  total.middle += part.middle;
  total.end += part.end;
}

// White's part less Black's.
inline PhasedScore difference(PhasedScore white, PhasedScore black) {
  return {white.middle - black.middle, white.end - black.end};
}

// Division truncates toward zero, so a score and its colour mirror blend to opposites.
inline int blend(PhasedScore s, int phase) {
  return (s.middle * phase + s.end * (FULL_PHASE - phase)) / FULL_PHASE;
}
