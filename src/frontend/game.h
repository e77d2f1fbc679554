// Handling of each input word: commands, undo, the user's move, game end, engine turn.
#pragma once

#include "frontend/gamestate.h"

// False: reply is text to print with a newline. True: the engine's turn is over and
// reply holds its move when one was played.
bool handleInput(const char* word, char* reply);

// Which rule, if any, draws the game as it stands: the fifty-move rule, material
// that cannot mate, or the third occurrence of the position (same castling rights).
enum DrawRule { NO_DRAW, DRAW_BY_REPETITION, DRAW_BY_MATERIAL, DRAW_BY_FIFTY_MOVES };
DrawRule drawByRule();
