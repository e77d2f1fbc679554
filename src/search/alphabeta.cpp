// Placeholder until the search lands.
#include "search/alphabeta.h"
ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
int pvEnd[MAX_PLY + 1];
int alphaBeta(int, int, int, int, int beta, int) { return beta; }
