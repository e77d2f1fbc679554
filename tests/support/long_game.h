// A long game of legal moves for the tests of long move lists: made up in the test
// process itself, on the engine's own Position.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// From the initial position, halfMoves moves (mostly piece moves at random, a pawn
// step well before the fifty-move rule) that never end the game, then one more legal
// move. The Position is left after the last of the halfMoves, before that one more.
std::vector<std::string> generateLongGame(size_t halfMoves);
