// Reading a whole FEN record into the Position.
#pragma once

enum FenVerdict { FEN_OK, FEN_MALFORMED, FEN_ILLEGAL };

// Sets up the position of a FEN record. A malformed record, or one whose position no
// game can reach (a king missing or doubled, pawns on the first or last rank, more
// men than promotions allow, the side not to move in check), leaves the Position and
// the side to move as they were.
FenVerdict setUpFen(const char* fen, int* side);
inline bool setBoardFromFen(const char* fen, int* side) { return setUpFen(fen, side) == FEN_OK; }
