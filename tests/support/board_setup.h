// Sets up the global Position from the fields of a FEN record, for unit tests.
#pragma once

#include <string>

// Places the pieces of the placement field and derives the Position; side, castling
// field and en-passant field are applied when present. Returns the side to move.
int setupFen(const std::string& fen);
