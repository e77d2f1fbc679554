// How much of the modern evaluation's end-game score an ending keeps: some material
// edges rarely win, whatever the weights say.
#pragma once

// Of 64 (all of it): the share of the end-game score kept when endScore (White's view)
// is the end-game sum. Opposite-coloured bishops alone keep half; a side ahead without
// pawns and no more than a minor piece up keeps little or nothing; a side ahead with one
// pawn or none, the pieces equal, keeps five eighths.
int endGameScale(int endScore);

// The blend of the phase with the end-game part scaled by scale / 64, truncated once.
inline int blendScaled(int middle, int end, int phase, int scale, int fullPhase) {
  return (middle * phase * 64 + end * scale * (fullPhase - phase)) / (fullPhase * 64);
}
