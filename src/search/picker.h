// The move picker: hash move, principal-variation move, captures, killers, the rest.
#pragma once

#include "position/types.h"

extern const int pieceValue[7];

bool pickNextMove(int ply, int side);
bool isMoveValid(Move move, int side);
void recordCutoff(int ply);
