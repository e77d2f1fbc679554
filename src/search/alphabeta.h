// Principal-variation alpha-beta search below the root.
#pragma once

#include "position/types.h"
#include "search/pv.h"

int alphaBeta(int depth, int ply, int side, int alpha, int beta, int nullMoveAllowed);
