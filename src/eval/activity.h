// The modern evaluation's terms beyond the classic ones: how many squares each piece
// reaches (mobility), how hard the pieces bear on the enemy king's squares, and the
// threats on pieces.
#pragma once

#include "eval/phase.h"

// White's view, in centipawns.
PhasedScore activityTerms();
