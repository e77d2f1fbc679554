#include "frontend/edit.h"

#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "frontend/gamestate.h"
#include "position/position.h"

namespace {

constexpr int POSITION_LINE_LIMIT = 1000;

int pieceNumber(char letter) {
  static const char letters[] = "PNBRQK";
  const char* found = letter ? strchr(letters, letter) : nullptr;
  return found ? int(found - letters) + 1 : 0;
}

// Rebuilds everything but the board, keeping the game's history and counters.
void finishEdit() {
  editMode = false;
  clearDerivedFields();
  deriveFromBoard();
  // No double step leads into a position set up by hand.
  for (int i = 0; i <= MAX_PLY; i++) pos.epAfterWhite[i] = pos.epAfterBlack[i] = -1;
  setupPly = pos.ply;
}

void placePiece(const char* word) {
  int piece = pieceNumber(word[0]);
  if (!piece && word[0] != 'x') return;
  if (word[1] < 'a' || word[1] > 'h' || word[2] < '1' || word[2] > '8') return;
  int square = (word[1] - 'a') + 8 * ('8' - word[2]);
  pos.board[square] = int8_t(piece == 0 ? 0 : editColourWhite ? piece : -piece);
}

}  // namespace

void editModeWord(const char* word, char* reply) {
  reply[0] = '\0';
  if (strcmp(word, "c") == 0) {
    editColourWhite = !editColourWhite;
  } else if (strcmp(word, "#") == 0) {
    clearPosition();
  } else if (strcmp(word, ".") == 0) {
    finishEdit();
  } else {
    placePiece(word);
  }
}

bool loadPosition(const char* fileName) {
  FILE* file = fopen(fileName, "rb");
  if (!file) return false;
  bool loaded = readPosition(file);
  fclose(file);
  return loaded;
}

bool readPosition(FILE* file) {
  // The board is read aside first, so that a failed load leaves the game as it was.
  int8_t board[64] = {0};
  int square = 0, c;
  bool ok = true;
  // A position file is one short line; a side letter not found within its length
  // (an endless file among them) fails the load.
  for (int read = 0; (c = getc(file)) != EOF && c != ' '; read++) {
    if (read == POSITION_LINE_LIMIT) {
      ok = false;
      break;
    }
    if (c >= '0' && c <= '9') {
      square += c - '0';
    } else if (c == '/') {
      square = (square + 7) / 8 * 8;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      bool white = c <= 'Z';
      int piece = pieceNumber(char(white ? c : c - 'a' + 'A'));
      if (!piece || square >= 64) {
        ok = false;
        break;
      }
      board[square++] = int8_t(white ? piece : -piece);
    }
  }
  int sideLetter = ok && c == ' ' ? getc(file) : EOF;
  if (sideLetter != 'w' && sideLetter != 'b') return false;
  clearPosition();
  memcpy(pos.board, board, sizeof board);
  deriveFromBoard();
  sideToMove = sideLetter == 'w' ? WHITE : BLACK;
  setupPly = 0;
  return true;
}
