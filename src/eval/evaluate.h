// The static score of the current Position, White's view, in centipawns.
#pragma once

int evaluate();
// Empties the cache of pawn-structure terms. Scores never depend on what it holds;
// only the tests call it, to show exactly that.
void clearPawnCache();
// Counts one more evaluation whose score is already known, as evaluate counts it.
int evaluateAgain(int score);
