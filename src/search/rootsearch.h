// One iteration's search of the root moves, resumable after a fail high or low.
#pragma once

int rootSearch(int depth, int side, int alpha, int beta);
// The search's new best line at the root: pvTable's row 1 takes the score of
// searchPath's root entry; its legal line is printed (and logged) unless post is off.
void printPvLine(int depth);
// A front end with a dialect of its own (UCI): when set, each new best line is handed
// to it and the search prints none of its own lines (it still logs them).
extern void (*thinkingLineHook)(int depth);
