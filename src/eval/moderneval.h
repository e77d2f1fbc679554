// The modern search's static evaluation: material, square tables for every piece,
// pawn structure, passed pawns, mobility, king safety, threats and rook files, each a
// middle-game and an end-game weight of modernWeights, blended by the game phase.
#pragma once

#include "eval/weightsum.h"

// White's view, in centipawns.
int modernEvaluate();

// How often each weight counts in the current position, and its phase: the score is
// blend of the weights summed over the counts, exactly as modernEvaluate gives it.
// The pawn cache's modern terms are neither read nor filled.
void traceModernEvaluation(WeightTrace& trace, int& phase);
