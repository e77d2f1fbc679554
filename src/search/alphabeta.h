// Principal-variation alpha-beta search below the root.
#pragma once

#include "position/types.h"

extern ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
extern int pvEnd[MAX_PLY + 1];

int alphaBeta(int depth, int ply, int side, int alpha, int beta, int nullMoveAllowed);
