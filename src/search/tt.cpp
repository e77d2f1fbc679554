// Placeholder until the transposition table lands.
#include "search/tt.h"
TranspositionTable transTable;
int hits, collisions;
bool createTable(long long) { return true; }
void clearTable() {}
void destroyTable() {}
bool probeTable(int, int, int, ProbeResult*) { return false; }
void storeLowerBound(int, int, int) {}
void storeNodeResult(int, int, Move, int, bool) {}
