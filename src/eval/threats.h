// The modern evaluation's threats: pieces attacked by enemy pawns or lesser pieces,
// and pieces attacked by anything while nothing of their own defends them.
#pragma once

#include "eval/weightsum.h"
#include "position/types.h"

// The squares that one side's pawns attack, its knights and bishops, its rooks, and
// any of its men (pawns, pieces and king; own men on those squares are defended).
struct AttackSets {
  Bitboard pawns, minors, rooks, all;
};

// Adds the threats, White's less Black's, to the sum or the trace.
template <class Weights>
void threatTerms(Weights& out, const AttackSets& white, const AttackSets& black);
