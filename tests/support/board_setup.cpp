/*
 * Turns FEN text into the global position in steps whose order counts: tables built, position
 * cleared, pieces and castling bits written, then deriveFromBoard run on them. The en-passant
 * square goes in last, under the side that moved before. A return of -1 leaves the pieces placed
 * so far on the board.
 */
#include "support/board_setup.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "position/position.h"
#include "support/engine_setup.h"

int setupFen(const std::string& fen) {
  setUpEngineOnce();
  std::istringstream in(fen);
  std::string placement, side = "w", castling = "KQkq", ep = "-";
  in >> placement >> side >> castling >> ep;
  clearPosition();
  int square = 0;
  for (char c : placement) {
    if (c == '/') continue;
    if (std::isdigit((unsigned char)c)) {
      square += c - '0';
      continue;
    }
    const char* letters = "PNBRQK";
    const char* found = std::strchr(letters, std::toupper((unsigned char)c));
    if (!found || square > 63) return -1;
    int type = int(found - letters) + 1;
    pos.board[square++] = int8_t(std::isupper((unsigned char)c) ? type : -type);
  }
  if (square != 64) return -1;
  // Set bits are lost rights: the field KQ leaves 12, and a dash leaves 15.
  pos.castleLost = 15;
  for (char c : castling) {
    if (c == 'K') pos.castleLost &= ~1;
    if (c == 'Q') pos.castleLost &= ~2;
    if (c == 'k') pos.castleLost &= ~4;
    if (c == 'q') pos.castleLost &= ~8;
  }
  deriveFromBoard();
  int toMove = side == "b" ? 0 : 1;
  if (ep.size() == 2) {
    // Squares count from a8 = 0, so d6 gives 3 + 8 * 2 = 19.
    int epSquare = (ep[0] - 'a') + 8 * ('8' - ep[1]);
    if (toMove)
      pos.epAfterBlack[1] = epSquare;
    else
      pos.epAfterWhite[1] = epSquare;
  }
  return toMove;
}
