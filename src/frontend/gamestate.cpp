#include "frontend/gamestate.h"

#include "book/booklookup.h"
#include "position/attacks.h"
#include "position/position.h"
#include "position/zobrist.h"

int sideToMove = WHITE;
bool engineToMove = false;

void undoMove() {
  if (pos.ply <= setupPly) return;
  // After white or black the flag need not name the side that made the last move.
  sideToMove = lastMover();
  takeBackGameMove(sideToMove);
}

void startFromInitialPosition() {
  newGame();
  deriveFromBoard();
  sideToMove = WHITE;
  engineToMove = false;
  setupPly = 0;
}

void setUpGameState() {
  for (int i = 0; i < MAX_PLY; i++) pos.moveLists[i].count = pos.moveLists[i].current = 0;
  pos.searchPath.count = pos.searchPath.current = 0;
  initKeys();
  loadBook();
  startFromInitialPosition();
}
