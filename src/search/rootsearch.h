// One iteration's search of the root moves, resumable after a fail high or low.
#pragma once

int rootSearch(int depth, int side, int alpha, int beta);
// The search's new best line at the root: pvTable's row 1 ends at depth and takes
// the score of searchPath's root entry; printed (and logged) unless post is off.
void printPvLine(int depth);
