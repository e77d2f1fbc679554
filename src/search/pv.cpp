#include "search/pv.h"

#include "position/movetext.h"
#include "position/position.h"

ScoredMove pvTable[MAX_PLY + 1][MAX_PLY + 1];
int pvEnd[MAX_PLY + 1];

void copyPrincipalVariation(int ply) {
  pvTable[ply][0] = pos.searchPath.entries[ply];
  int end = pvEnd[ply + 1];
  for (int p = ply + 1; p <= end; p++) pvTable[ply][p - ply] = pvTable[ply + 1][p - ply - 1];
  pvEnd[ply] = end;
}

std::string pvText(int depth) {
  std::string text;
  text.reserve(MAX_PLY * 5);
  for (int i = 0; i < pvEnd[depth] && i <= MAX_PLY; i++) {
    Move m = pvTable[1][i].move;
    if (moveFrom(m) == 0 && moveTo(m) == 0) break;
    char move[8];
    moveText(m, move);
    text += move;
    text += ' ';
  }
  return text;
}
