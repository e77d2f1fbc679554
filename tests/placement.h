// Sets up the one Position from the placement field of a FEN record, the way edit
// mode does: clear, fill the board, derive. Castling rights all kept, no en passant.
#pragma once

#include <cstring>

#include "position/attacks.h"
#include "position/position.h"

inline void placePieces(const char* placement) {
  static const char letters[] = "pnbrqk";
  buildBitScanTable();
  clearPosition();
  int square = 0;
  for (const char* c = placement; *c && *c != ' ' && square < 64; c++) {
    if (*c >= '1' && *c <= '8') {
      square += *c - '0';
    } else if (const char* found = std::strchr(letters, *c | 0x20)) {
      int type = int(found - letters) + 1;
      pos.board[square++] = int8_t(*c >= 'a' ? -type : type);
    }
  }
  deriveFromBoard();
}
