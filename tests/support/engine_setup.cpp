#include "support/engine_setup.h"

#include "common/gamelog.h"
#include "common/settings.h"
#include "frontend/gamestate.h"
#include "frontend/thinkinglines.h"
#include "position/attacks.h"
#include "position/fen.h"
#include "position/legalmoves.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/multipv.h"
#include "search/strength.h"
#include "search/timecontrol.h"
#include "search/tt.h"

void setUpEngineOnce() {
  static bool built = false;
  if (built) return;
  built = true;
  fillSquareBits();
  generateKeys();
  listenToSearch();
}

int setUpPosition(const std::string& fen) {
  setUpEngineOnce();
  int side = WHITE;
  if (fen.empty()) {
    newGame();
    deriveFromBoard();
  } else if (!setBoardFromFen(fen.c_str(), &side)) {
    return -1;
  }
  setupPly = pos.ply;
  return side;
}

void resetGame() {
  startFromInitialPosition();
  resetSettings();
  // The search's own settings, which resetSettings (in common) cannot see: a level
  // or several lines left by one test or fuzz input must not reach the next.
  levelSetting = LevelSetting{false, LEVEL_MAX_ELO};
  multiPvSetting = 1;
  abortFlag = 0;
  homeDir.clear();
  // An empty name opens no file: no line is written.
  GameLog.clear();
  clearTable();
}

std::vector<ScoredMove> legalMovesOf(int side) {
  static MoveList list;
  generateLegalMoves(1, side, list);
  return std::vector<ScoredMove>(list.entries, list.entries + list.count);
}
