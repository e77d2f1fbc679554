// Static exchange evaluation: the material a move wins or loses on its to-square when
// both sides go on capturing there with their least valuable piece, each free to stop
// when going on would lose.
#pragma once

#include "position/types.h"

// Exchange value of side-to-move's move (a capture or a quiet move, not castling) on
// the current board, with x-rays and promotions; pins are not looked at.
int exchangeValue(Move move);
// Whether exchangeValue(move) >= threshold; decides the plain cases without the swap.
bool seeAtLeast(Move move, int threshold);
