// Counting legal move sequences, the move generator's signature.
#pragma once

#include <cstdint>

// Legal move sequences of the given depth from the current Position, side to move,
// searchPly being the level at which the root moves are made.
uint64_t perft(int depth, int side, int searchPly);
// Prints one line per legal root move and the total; returns the total.
uint64_t perftDivide(int depth, int side);
