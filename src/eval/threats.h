// The modern evaluation's threats: pieces attacked by enemy pawns or lesser pieces,
// and pieces attacked by anything while nothing of their own defends them.
#pragma once

#include "eval/phase.h"
#include "position/types.h"

// The squares that one side's pawns attack, its knights and bishops, its rooks, and
// any of its men (pawns, pieces and king; own men on those squares are defended).
struct AttackSets {
  Bitboard pawns, minors, rooks, all;
};

// White's view, in centipawns.
PhasedScore threatTerms(const AttackSets& white, const AttackSets& black);
