// One iteration's search of the root moves, resumable after a fail high or low.
#pragma once

int rootSearch(int depth, int side, int alpha, int beta);
// The search's new best line at the root: pvTable's row 1 takes the score of
// searchPath's root entry, and its legal line goes to the front end's listener.
void reportBestLine(int depth);
