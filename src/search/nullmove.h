// The null move: the side to move passes, and search (a callable) scores the
// position for the other side.
#pragma once

#include "position/position.h"

// No en-passant capture is open after a pass; the side that passes was not in
// check, so its opponent is not either.
template <typename Search>
int searchAfterPass(int ply, Search search) {
  int savedWhite = pos.epAfterWhite[ply + 1], savedBlack = pos.epAfterBlack[ply + 1];
  pos.epAfterWhite[ply + 1] = -1;
  pos.epAfterBlack[ply + 1] = -1;
  pos.inCheckAt[ply + 1] = 0;
  int score = search();
  pos.epAfterWhite[ply + 1] = savedWhite;
  pos.epAfterBlack[ply + 1] = savedBlack;
  return score;
}
