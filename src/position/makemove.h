// Playing and taking back generated moves on the global Position.
#pragma once

#include "position/position.h"

// Plays entry for side at search ply searchPly (0 to 58).
void makeMove(int searchPly, const ScoredMove& entry, int side);
// Takes back entry, the last move made, for the side that made it.
void unmakeMove(const ScoredMove& entry, int side);
