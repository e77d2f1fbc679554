// The thinking driver: book, iterative deepening, aspiration windows, output.
#pragma once

#include <cstdint>
#include <string>

extern int iterationDepth;
extern uint32_t nodeCount;  // wraps modulo 2^32 on both builds
extern uint32_t evalCount;
extern int Refutation, pvsresearch;
extern int root_alpha, root_beta, root_score, prev_root_score;
// Set by bench: the search prints and logs none of its thinking lines.
extern bool quietSearch;
// A front end with a dialect of its own (UCI): when set, each new best line is handed
// to it and the search prints none of its own lines (it still logs them).
extern void (*thinkingLineHook)(int depth);

// Best score, or 100000 for a book move; the move is pvTable[1][0].
int think(int side);
// think without the book: the root list, its first ordering and the iterations.
int searchPosition(int side);
// Steps 6 to 9 for iterationDepth: the aspiration window around prev_root_score, the
// root search and at most one re-search; leaves the result in root_score.
void runIteration(int side);
// A new best root move: its score becomes the best score, and the thinking line for
// the iteration depth is printed with the line the search found.
void printPvLine(int depth);
// The answer to a status request ("."): depth, best score, time, nodes and the line of
// the last new best move. Safe anywhere in the search: it plays no move.
void printStatusLine();
