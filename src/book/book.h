// Building the opening book from a PGN file.
#pragma once

#include <cstddef>

// The building table: 2^21 records, one slot per low 21 bits of the key.
constexpr size_t BUILD_TABLE_BITS = 21;
constexpr size_t BUILD_TABLE_SIZE = size_t(1) << BUILD_TABLE_BITS;
// Positions reached at least this often go into book.bin.
constexpr unsigned BOOK_MIN_COUNT = 6;

// Replays every game of the PGN file and writes bookc.bin and book.bin.
void buildBook(const char* fileName);
// Counts the Position's key as reached by a move of side.
void addBookPosition(int side);
// Sorts the building table and writes book.bin through a temporary file.
bool saveBook();
// Takes back every move of the Position's history, each for the side that made it.
void takeBackGame();
