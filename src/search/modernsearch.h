// The modern search below the root: the classic node's steps, and pruning before and
// in the move loop, late-move reductions, history ordering, a table kept across moves.
#pragma once

#include "common/settings.h"

// cutNode: a scout window where a cut-off is expected, so late moves are reduced more.
int modernSearch(int depth, int ply, int side, int alpha, int beta, bool nullMoveAllowed,
                 bool cutNode);
// The child of ply after a move, in the child's window: the modern search, or
// quiescence at the horizon.
int searchModernChild(int depth, int ply, int other, int alpha, int beta, bool cutNode);
// Before each search of the modern style: a new table generation, the history aged.
void startModernSearch();
// Chooses the search that plays from now on; a change empties the table and history.
void setSearchStyle(SearchStyle style);
