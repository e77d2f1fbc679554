#include "book_setup.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/game.h"
#include "common/gamelog.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/fen.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/run_program.h"

namespace {

void buildTablesOnce() {
  static bool built = false;
  if (built) return;
  built = true;
  buildBitScanTable();
  fillSquareBits();
  generateKeys();
}

}  // namespace

int setUpPosition(const std::string& fen) {
  buildTablesOnce();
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

std::string moveString(Move m) {
  char text[8];
  moveText(m, text);
  std::string s = text;
  if (movePromotion(m)) s += " pnbrqk"[movePromotion(m)];
  return s;
}

bool findLegalMove(const std::string& text, int side, ScoredMove* out) {
  MoveList list;
  list.count = list.current = 0;
  generateCaptures(1, side, list);
  generateQuiets(list, side);
  for (int i = 0; i < list.count; ++i) {
    if (moveString(list.entries[i].move) != text) continue;
    makeMove(1, list.entries[i], side);
    bool legal = inCheck(side) == 0;
    unmakeMove(list.entries[i], side);
    if (!legal) return false;
    *out = list.entries[i];
    return true;
  }
  return false;
}

bool playCoordinateMoves(const std::vector<std::string>& moves, int& side) {
  for (const std::string& text : moves) {
    ScoredMove entry;
    if (!findLegalMove(text, side, &entry)) return false;
    makeMove(1, entry, side);
    pos.epAfterWhite[1] = pos.epAfterWhite[2];
    pos.epAfterBlack[1] = pos.epAfterBlack[2];
    side ^= 1;
  }
  return true;
}

std::string freshGameLog() {
  GameLog = makeScratchDir() + "/game.001";
  std::remove(GameLog.c_str());
  return GameLog;
}

RunResult runLimited(const std::string& dir, const std::string& limits, const std::string& input) {
  writeFile(dir + "/input.txt", input);
  std::string command = "cd '" + dir + "' && (trap '' XFSZ; " + limits + "; exec '" +
                        TARVEL_BINARY + "' < input.txt > stdout.txt) 2>&1 | cat > stderr.txt";
  RunResult result;
  result.exitCode = std::system(command.c_str());
  result.out = readFile(dir + "/stdout.txt");
  result.err = readFile(dir + "/stderr.txt");
  return result;
}
