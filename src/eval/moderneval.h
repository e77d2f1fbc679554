// The modern search's static evaluation: material, square tables for every piece,
// pawn structure, passed pawns, mobility, king safety, threats and rook files, each a
// middle-game and an end-game weight of modernWeights, blended by the game phase once
// the end-game part is scaled for drawish endings.
#pragma once

#include "eval/weightsum.h"

// White's view, in centipawns.
int modernEvaluate();

// How often each weight counts in the current position, its phase and the end game's
// scale: the score is the blend of the weights summed over the counts, the end-game
// sum scaled, exactly as modernEvaluate gives it. The pawn cache's modern terms are
// neither read nor filled.
void traceModernEvaluation(WeightTrace& trace, int& phase, int& scale);
