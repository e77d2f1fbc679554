// Coordinate text of a move word: from-square then to-square, e.g. e2e4.
#pragma once

#include "position/types.h"

// Four characters, from-square then to-square; no promotion letter.
void moveText(Move move, char* text);
// The same with the promotion letter, as hosts read it (e7e8q); six bytes at most.
void moveTextWithPromotion(Move move, char* text);
