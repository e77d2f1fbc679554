// The modern evaluation's threats: pieces attacked by enemy pawns, and pieces attacked
// by anything while nothing of their own defends them.
#pragma once

#include "eval/phase.h"
#include "position/types.h"

// The squares that one side's pawns attack, and that any of its men attacks (pawns,
// pieces and king; own men on those squares are defended).
struct AttackSets {
  Bitboard pawns, all;
};

// White's view, in centipawns.
PhasedScore threatTerms(const AttackSets& white, const AttackSets& black);
