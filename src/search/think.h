// The thinking driver: book, iterative deepening, aspiration windows, output.
#pragma once

#include <cstdint>
#include <string>

extern int iterationDepth;
// 64 bits on both builds: a long analysis passes 2^32 nodes in minutes.
extern uint64_t nodeCount;
extern uint64_t evalCount;
extern int Refutation, pvsresearch;
extern int root_alpha, root_beta, root_score, prev_root_score;
// Set by bench: the search prints and logs none of its thinking lines.
extern bool quietSearch;

// Best score, or 100000 for a book move; the move is pvTable[1][0].
int think(int side);
// think without the book: the root list, its first ordering and the iterations.
int searchPosition(int side);
// Steps 6 to 9 for iterationDepth: the aspiration window around prev_root_score, the
// root search and at most one re-search; leaves the result in root_score.
void runIteration(int side);
void printPvLine(int depth);
std::string pvText(int depth);
