// Reading a whole FEN record into the Position.
#pragma once

// Sets up the position of a FEN record; on a malformed record the Position and the
// side to move stay as they were and false is returned.
bool setBoardFromFen(const char* fen, int* side);
