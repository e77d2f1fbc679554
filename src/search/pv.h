// The principal variation: the best line of each ply. The text hosts read is in pvline.
#pragma once

#include "position/types.h"

// Row p: the best line from ply p on, element k the move for ply p + k.
extern ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
// Ply of the last move of row p; p - 1 for an empty row.
extern int pvEnd[MAX_PLY + 1];

// Row ply becomes searchPath entry ply followed by row ply + 1 up to its end mark.
void copyPrincipalVariation(int ply);
