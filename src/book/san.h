// Standard algebraic (and coordinate) move tokens of a game score.
#pragma once

#include "position/types.h"

bool parseSan(const char* token, int searchPly, int side, ScoredMove* result);
