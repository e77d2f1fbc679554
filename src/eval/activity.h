// The modern evaluation's piece activity: how many squares each piece reaches
// (mobility), how hard the pieces bear on the enemy king's squares, and the threats on
// pieces.
#pragma once

#include "eval/weightsum.h"

// Adds the terms, White's less Black's, to the sum or the trace.
template <class Weights>
void activityTerms(Weights& out);
