// Handling of each input word: commands, undo, the user's move, game end, engine turn.
#pragma once

#include "frontend/gamestate.h"

// False: reply is text to print with a newline. True: the engine's turn is over and
// reply holds its move when one was played.
bool handleInput(const char* word, char* reply);
