/*
 * Finds generated moves by their text, plays them on the shared position, and runs the engine
 * under shell limits. Lookup and play both work at index 1, so each lookup sees the moves played
 * before it. The caller's side flips after each move played.
 */
#include "book_setup.h"

#include <cstdio>
#include <cstdlib>

#include "common/gamelog.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movetext.h"
#include "position/position.h"
#include "support/run_program.h"

std::string moveString(Move m) {
  char text[8];
  moveTextWithPromotion(m, text);
  return text;
}

bool findLegalMove(const std::string& text, int side, ScoredMove* out) {
  MoveList list;
  generateAllMoves(1, side, list);
  for (int i = 0; i < list.count; ++i) {
    if (moveString(list.entries[i].move) != text) continue;
    // An illegal match ends the search and leaves out unwritten.
    if (!isLegalMove(1, list.entries[i], side)) return false;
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
    // The next move starts again from index 1, so the en-passant state at index 2 is copied down
    // to it.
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
  // cat runs outside the limited subshell, so a file-size limit cannot cut stderr.txt short.
  std::string command = "cd '" + dir + "' && (trap '' XFSZ; " + limits + "; exec '" +
                        TARVEL_BINARY + "' < input.txt > stdout.txt) 2>&1 | cat > stderr.txt";
  RunResult result;
  result.exitCode = std::system(command.c_str());
  result.out = readFile(dir + "/stdout.txt");
  result.err = readFile(dir + "/stderr.txt");
  return result;
}
