// The modern evaluation's pawns: the structure (doubled, isolated, backward, passed,
// their squares), which the pawn cache keeps, and what the kings and the men in
// front of passed pawns add to them.
#pragma once

#include "eval/pawnstructure.h"
#include "eval/weightsum.h"

// Adds what the pawns alone decide, White's less Black's.
template <class Weights>
void pawnStructureTerms(Weights& out, const PawnEntry& pawns);

// Adds what the passed pawns of the entry get from the kings and from a blocker.
template <class Weights>
void passedPawnTerms(Weights& out, const PawnEntry& pawns);
