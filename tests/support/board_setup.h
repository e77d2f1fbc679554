// Sets up the global Position from the fields of a FEN record, for unit tests.
#pragma once

#include <string>

// Places the pieces of the placement field and derives the Position; side, castling
// field (all four rights when absent) and en-passant field are applied when present.
// Returns the side to move, or -1 when the placement does not fill the 64 squares.
int setupFen(const std::string& fen);
