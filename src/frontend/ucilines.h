// UCI's command lines: read whole, split into words, held while a search runs, and
// the info string replies.
#pragma once

#include <cstddef>

// Longest command line taken: a position with a whole game of moves fits.
constexpr size_t UCI_LINE_SIZE = 16384;
constexpr int UCI_MAX_TOKENS = int(UCI_LINE_SIZE / 2);
// The next command line: a held line first, else one read from standard input.
// False at the end of input.
bool nextUciLine(char* line, bool* tooLong);
// One line from standard input, logged; false at the end of input. A line too long
// for the buffer is read to its end, refused with an info string and comes back empty
// with tooLong set.
bool readUciInputLine(char* line, bool* tooLong);
// Lines read during a search that wait for the search to end, oldest first.
constexpr int UCI_MAX_HELD_LINES = 64;
void holdUciLine(const char* line);
int heldUciLineCount();
void dropHeldUciLines();
// Splits line in place at blanks; returns the number of tokens (at most max).
int splitTokens(char* line, char** tokens, int max);
// Case-insensitive comparison, as UCI's option names and values are.
bool sameWord(const char* a, const char* b);
// info string lines: why a command was refused or what was done instead.
void uciInfoString(const char* format, ...) __attribute__((format(printf, 1, 2)));
