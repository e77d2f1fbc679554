// Building the opening book from a PGN file.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdio>

// The building table: 2^21 records, one slot per low 21 bits of the key.
constexpr size_t BUILD_TABLE_BITS = 21;
constexpr size_t BUILD_TABLE_SIZE = size_t(1) << BUILD_TABLE_BITS;
// Positions reached at least this often go into book.bin.
constexpr unsigned BOOK_MIN_COUNT = 6;

// Replays every game of the PGN file and writes bookc.bin and book.bin. A source that
// is no regular file or cannot be read to its end, or a build that stop (set by the
// signal handler) ends, leaves both files and the book in use as they were.
void buildBook(const char* fileName, const volatile sig_atomic_t* stop = nullptr);

enum BookRead { BOOK_READ_WHOLE, BOOK_READ_ERROR, BOOK_READ_INTERRUPTED };

// An empty building table: a new one when there is none or it has become the book,
// else the old one cleared. False when the memory cannot be had.
bool prepareBuildTable();
// Replays the games of a PGN stream into the building table.
BookRead readBookGames(FILE* source, const volatile sig_atomic_t* stop = nullptr);
// Sorts the building table's records by key and writes those reached often enough.
bool writeBook(FILE* file);
// Counts the Position's key as reached by a move of side.
void addBookPosition(int side);
// Sorts the building table and writes book.bin through a temporary file.
bool saveBook();
// Takes back every move of the Position's history, each for the side that made it.
void takeBackGame();
