// Choosing a move from the book.
#pragma once

#include <string>

#include "position/types.h"

bool chooseBookMove(int side, MoveList& moves);
std::string bookLineText();
// randPercent of a draw r (0..32767): truncated on 32-bit x86, rounded on x86-64.
int randPercentOf(int r);
