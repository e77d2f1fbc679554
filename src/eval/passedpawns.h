// The modern evaluation's passed pawns: worth more the farther they have come, the
// fewer enemy pieces are left to stop them, and the closer the own king is to their
// path than the enemy's.
#pragma once

#include "eval/phase.h"
#include "position/types.h"

// White's view, in centipawns, of the passed pawns in the set; on top of the classic
// passed-pawn term.
PhasedScore passedPawnTerms(Bitboard passed);
