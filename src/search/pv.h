// The principal variation: the best line of each ply, and its text.
#pragma once

#include <string>

#include "position/types.h"

// Row p: the best line from ply p on, element k the move for ply p + k.
extern ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
// Ply of the last move of row p; p - 1 for an empty row.
extern int pvEnd[MAX_PLY + 1];

// Row ply becomes searchPath entry ply followed by row ply + 1 up to its end mark.
void copyPrincipalVariation(int ply);
// The moves of row 1 up to the end mark of row depth, each followed by a space.
std::string pvText(int depth);
