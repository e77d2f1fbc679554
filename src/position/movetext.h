// Coordinate move text: written as the move line carries it, read as a user types it.
#pragma once

#include "position/types.h"

// Four characters, from-square then to-square; no promotion letter.
void moveText(Move move, char* text);
// The same with the promotion letter, as the move line carries it.
void moveTextWithPromotion(Move move, char* text);
// The word (e2e4, e7e8q) as a move of side on the current board; false when the
// from-square holds no piece of side or the to-square one of its own.
bool parseCoordinateMove(const char* word, int side, Move* move);
// The shape of a coordinate move whatever the board: two squares a1..h8, then at most
// one letter (e2e4, e7e8q; also e7e8Q, which no position accepts).
bool isMoveShaped(const char* word);
