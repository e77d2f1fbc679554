/*
 * Replays pvTable's root row on the shared Position, keeping the moves that prove legal, then
 * undoes them and renders the result as text.
 */
#include "search/pvline.h"

#include "position/drawrules.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movetext.h"
#include "position/position.h"
#include "search/pv.h"

PvLine principalVariation() {
  PvLine line;
  line.count = 0;
  int piece = pos.board[moveFrom(pvTable[1][0].move)];
  if (piece == 0) return line;
  int side = piece > 0 ? WHITE : BLACK;

  // An empty row has pvEnd[1] at 0, yet its first move is still tried.
  int length = pvEnd[1] < 1 ? 1 : pvEnd[1];
  if (length > PV_LINE_SIZE) length = PV_LINE_SIZE;
  ScoredMove played[PV_LINE_SIZE];
  for (int i = 0; i < length; i++) {
    ScoredMove entry;
    if (!findLegalMove(i + 1, pvTable[1][i].move, side, &entry)) break;
    makeMove(i + 1, entry, side);
    played[line.count] = entry;
    line.moves[line.count++] = entry.move;
    side = 1 - side;
    // The game ends with a draw by rule here: nothing after it is play.
    if (drawByRule() != NO_DRAW) break;
  }
  // Taken back last first, each by the side that made it.
  for (int i = line.count - 1; i >= 0; i--) {
    // The replay leaves side at the player due to move next, even after a draw, so flipping first
    // gives the mover.
    side = 1 - side;
    unmakeMove(played[i], side);
  }
  return line;
}

std::string pvLineText(const PvLine& line) {
  std::string text;
  // Six characters hold the longest usual entry: two squares, a promotion letter and the space.
  text.reserve(line.count * 6);
  for (int i = 0; i < line.count; i++) {
    char move[8];
    moveTextWithPromotion(line.moves[i], move);
    text += move;
    text += ' ';
  }
  return text;
}

std::string principalVariationText() { return pvLineText(principalVariation()); }

std::string rootLineText;
