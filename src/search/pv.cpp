/*
 * Builds best lines from the deepest ply upward, putting each node's move before its child's row,
 * shifted one place.
 */
#include "search/pv.h"

#include "position/position.h"

ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
int pvEnd[MAX_PLY + 1];

void copyPrincipalVariation(int ply) {
  pvTable[ply][0] = pos.searchPath.entries[ply];
  int end = pvEnd[ply + 1];
  for (int p = ply + 1; p <= end; p++) pvTable[ply][p - ply] = pvTable[ply + 1][p - ply - 1];
  pvEnd[ply] = end;
}
