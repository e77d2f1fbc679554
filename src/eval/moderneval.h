// The modern search's static evaluation: material, square tables for every piece,
// pawn structure, passed pawns, mobility, king safety, threats, rook files and outposts, each a
// middle-game and an end-game weight of modernWeights, blended by the game phase, the end game's
// part scaled down in drawish endings.
#pragma once

#include "eval/weightsum.h"

// White's view, in centipawns.
int modernEvaluate();

// How often each weight counts in the current position, its phase and the share (of 64)
// of the end-game part kept: the score is the blend of the weights summed over the
// counts, the end-game part scaled, exactly as modernEvaluate gives it. The pawn
// cache's modern terms are neither read nor filled.
void traceModernEvaluation(WeightTrace& trace, int& phase, int& scale);
