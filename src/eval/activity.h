// The modern evaluation's piece activity: how many squares each piece reaches
// (mobility), the minor pieces on outposts, how hard the pieces bear on the enemy king's squares,
// and the threats on pieces.
#pragma once

#include "eval/threats.h"
#include "eval/weightsum.h"

// Adds the terms, White's less Black's, to the sum or the trace, and gives each side's
// attacked squares for the terms that weigh them.
template <class Weights>
void activityTerms(Weights& out, AttackSets& white, AttackSets& black);
