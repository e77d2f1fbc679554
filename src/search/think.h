// The thinking driver: book, iterative deepening, aspiration windows, output.
#pragma once

#include <cstdint>
#include <string>

#include "common/counters.h"
#include "common/settings.h"
#include "search/pv.h"
#include "search/score.h"

// Best score, or BOOK_SCORE for a book move; the move is pvTable[1][0].
int think(int side);
// think without the book: the root list, its first ordering and the iterations.
int searchPosition(int side);
// One iteration at iterationDepth: the aspiration window around prev_root_score, the
// root search and at most one re-search; leaves the result in root_score. With several
// lines planned (multipv) the later passes follow, and line 1 ends in pvTable's row 1.
void runIteration(int side);
