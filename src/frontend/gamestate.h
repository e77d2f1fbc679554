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
// The initial position, White to move, the engine not to move, no set-up: what
// start-up, new and ucinewgame have in common.
void startFromInitialPosition();
// Start-up of the game state: empty move lists, keys and book, the initial position.
void setUpGameState();
