#include "position/fen.h"

#include <cstdlib>
#include <cstring>

#include "position/position.h"

namespace {

struct FenRecord {
  int8_t board[64];
  int side;
  uint8_t castleLost;
  int epSquare;  // -1 for none
  int halfMoves;
};

int pieceCode(char c) {
  static const char letters[] = "PNBRQKpnbrqk";
  const char* found = strchr(letters, c);
  if (!c || !found) return 0;
  int index = int(found - letters);
  return index < 6 ? index + 1 : -(index - 5);
}

// Splits text at blanks into at most max fields; returns the count, or max + 1 when more.
int splitFields(char* text, char** fields, int max) {
  int count = 0;
  for (char* p = strtok(text, " \t\r\n"); p; p = strtok(nullptr, " \t\r\n")) {
    if (count == max) return max + 1;
    fields[count++] = p;
  }
  return count;
}

// Eight ranks of exactly eight squares, one king a side, no pawn on the first or last rank.
bool parsePlacement(const char* text, int8_t* board) {
  memset(board, 0, 64);
  int row = 0, file = 0, whiteKings = 0, blackKings = 0;
  for (; *text; text++) {
    char c = *text;
    if (c == '/') {
      if (file != 8 || ++row > 7) return false;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return false;
    } else {
      int code = pieceCode(c);
      if (!code || file > 7) return false;
      if ((code == 1 || code == -1) && (row == 0 || row == 7)) return false;
      whiteKings += code == 6;
      blackKings += code == -6;
      board[8 * row + file++] = int8_t(code);
    }
  }
  return row == 7 && file == 8 && whiteKings == 1 && blackKings == 1;
}

// Rights whose king and rook are not at home are dropped: they could never be used.
bool parseCastling(const char* text, const int8_t* board, uint8_t* lost) {
  *lost = 15;
  if (strcmp(text, "-") == 0) return true;
  static const char letters[] = "KQkq";
  static const int kingSquare[4] = {60, 60, 4, 4}, rookSquare[4] = {63, 56, 7, 0};
  static const int king[4] = {6, 6, -6, -6}, rook[4] = {4, 4, -4, -4};
  int seen = 0;
  for (; *text; text++) {
    const char* found = strchr(letters, *text);
    if (!found) return false;
    int right = int(found - letters);
    if (seen & (1 << right)) return false;
    seen |= 1 << right;
    if (board[kingSquare[right]] == king[right] && board[rookSquare[right]] == rook[right])
      *lost = uint8_t(*lost & ~(1 << right));
  }
  return true;
}

// The square a pawn of the side not to move has just passed over with a double step.
bool parseEnPassant(const char* text, const int8_t* board, int side, int* square) {
  *square = -1;
  if (strcmp(text, "-") == 0) return true;
  if (strlen(text) != 2 || text[0] < 'a' || text[0] > 'h') return false;
  if (text[1] != (side == 1 ? '6' : '3')) return false;
  int ep = (text[0] - 'a') + 8 * ('8' - text[1]);
  int pawnSquare = side == 1 ? ep + 8 : ep - 8, startSquare = side == 1 ? ep - 8 : ep + 8;
  int pawn = side == 1 ? -1 : 1;
  if (board[pawnSquare] != pawn || board[ep] != 0 || board[startSquare] != 0) return false;
  *square = ep;
  return true;
}

bool parseCounter(const char* text, int minimum, int* value) {
  if (!*text || strlen(text) > 6) return false;
  for (const char* p = text; *p; p++)
    if (*p < '0' || *p > '9') return false;
  *value = atoi(text);
  return *value >= minimum;
}

bool parseFen(const char* fen, FenRecord* record) {
  char text[1024];
  if (strlen(fen) >= sizeof text) return false;
  strcpy(text, fen);
  char* fields[6];
  int count = splitFields(text, fields, 6);
  if (count < 4 || count > 6) return false;
  if (!parsePlacement(fields[0], record->board)) return false;
  if (strcmp(fields[1], "w") != 0 && strcmp(fields[1], "b") != 0) return false;
  record->side = fields[1][0] == 'w' ? 1 : 0;
  if (!parseCastling(fields[2], record->board, &record->castleLost)) return false;
  if (!parseEnPassant(fields[3], record->board, record->side, &record->epSquare)) return false;
  record->halfMoves = 0;
  int fullMoves = 1;
  if (count >= 5 && !parseCounter(fields[4], 0, &record->halfMoves)) return false;
  if (count == 6 && !parseCounter(fields[5], 1, &fullMoves)) return false;
  return true;
}

}  // namespace

bool setBoardFromFen(const char* fen, int* side) {
  FenRecord record;
  if (!parseFen(fen, &record)) return false;
  clearPosition();
  memcpy(pos.board, record.board, sizeof record.board);
  deriveFromBoard();
  pos.castleLost = record.castleLost;
  pos.fiftyCount = record.halfMoves;
  // The en-passant entry of the root is the one the side to move's captures read.
  if (record.side == 1)
    pos.epAfterBlack[1] = record.epSquare;
  else
    pos.epAfterWhite[1] = record.epSquare;
  *side = record.side;
  return true;
}
