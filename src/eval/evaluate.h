// The static score of the current Position, White's view, in centipawns.
#pragma once

int evaluate();
// Counts one more evaluation whose score is already known, as evaluate counts it.
int evaluateAgain(int score);
