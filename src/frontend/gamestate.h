// The game beside the Position: whose move it is, whose turn to think, undo and the
// start-up of the whole game state.
#pragma once

#include <cstddef>

#include "position/gamehistory.h"
#include "position/movetext.h"
#include "position/types.h"

constexpr size_t REPLY_SIZE = 256;

extern int sideToMove;
extern bool engineToMove;

void undoMove();
// Start-up of the game state: empty move lists, bit scan, keys and book, the
// initial position derived.
void setUpGameState();
