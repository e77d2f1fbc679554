// Handling of each input word: commands, undo, the user's move, game end, engine turn.
#pragma once

#include <cstddef>

#include "position/gamehistory.h"
#include "position/movetext.h"
#include "position/types.h"

constexpr size_t REPLY_SIZE = 256;

extern int sideToMove;
extern bool engineToMove;

// False: reply is text to print with a newline. True: the engine's turn is over and
// reply holds its move when one was played.
bool handleInput(const char* word, char* reply);
void undoMove();
int drawByRule();
// Start-up of the game state: empty move lists, bit scan, keys and book, the
// initial position derived.
void setUpGameState();
