/*
 * Plays game moves as makeMove at search ply 1, then copies the en-passant entries of ply 2 down
 * to ply 1, the root.
 */
#include "position/gamehistory.h"

#include "position/makemove.h"
#include "position/position.h"

int setupPly = 0;
int epWhiteStack[STACK_SIZE];
int epBlackStack[STACK_SIZE];

bool playGameMove(const ScoredMove& entry, int side) {
  if (pos.ply >= GAME_PLY_LIMIT) return false;
  epWhiteStack[pos.ply] = pos.epAfterWhite[1];
  epBlackStack[pos.ply] = pos.epAfterBlack[1];
  makeMove(1, entry, side);
  pos.epAfterWhite[1] = pos.epAfterWhite[2];
  pos.epAfterBlack[1] = pos.epAfterBlack[2];
  return true;
}

int lastMover() { return pos.board[moveTo(pos.moveStack[pos.ply - 1].move)] > 0 ? WHITE : BLACK; }

void takeBackGameMove(int side) {
  const ScoredMove entry = pos.moveStack[pos.ply - 1];
  unmakeMove(entry, side);
  // unmakeMove has already lowered pos.ply, so this index is the slot playGameMove filled before
  // its makeMove.
  pos.epAfterWhite[1] = epWhiteStack[pos.ply];
  pos.epAfterBlack[1] = epBlackStack[pos.ply];
}
