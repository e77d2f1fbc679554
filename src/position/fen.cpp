#include "position/fen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/numbers.h"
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

// Eight ranks of exactly eight squares.
bool parsePlacement(const char* text, int8_t* board) {
  memset(board, 0, 64);
  int row = 0, file = 0;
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
      board[8 * row + file++] = int8_t(code);
    }
  }
  return row == 7 && file == 8;
}

// One side's men as a game can leave them: one king, at most eight pawns, none on
// the first or last rank, and no more pieces beyond the initial two knights, two
// bishops, two rooks and one queen than pawns have gone missing to promote.
bool menPossible(const int8_t* board, int sign) {
  int count[7] = {0};
  for (int square = 0; square < 64; square++) {
    int code = board[square] * sign;
    if (code <= 0) continue;
    count[code]++;
    if (code == 1 && (square < 8 || square >= 56)) return false;
  }
  auto beyond = [&](int type, int initial) {
    return count[type] > initial ? count[type] - initial : 0;
  };
  int promoted = beyond(2, 2) + beyond(3, 2) + beyond(4, 2) + beyond(5, 1);
  return count[6] == 1 && count[1] <= 8 && promoted <= 8 - count[1];
}

// True when a man of the side of sign attacks square, read from the board alone.
bool attackedOnBoard(const int8_t* board, int square, int sign) {
  int row = square / 8, file = square % 8;
  auto pieceAt = [&](int r, int f) { return board[8 * r + f] * sign; };
  auto onBoard = [](int r, int f) { return r >= 0 && r < 8 && f >= 0 && f < 8; };
  // White pawns move toward row 0, so they attack from the row below.
  int pawnRow = sign > 0 ? row + 1 : row - 1;
  for (int df : {-1, 1})
    if (onBoard(pawnRow, file + df) && pieceAt(pawnRow, file + df) == 1) return true;
  static const int leaps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  for (const auto& leap : leaps) {
    int r = row + leap[0], f = file + leap[1];
    if (onBoard(r, f) && pieceAt(r, f) == 2) return true;
  }
  for (int dr = -1; dr <= 1; dr++) {
    for (int df = -1; df <= 1; df++) {
      if (!dr && !df) continue;
      bool straight = !dr || !df;
      int r = row + dr, f = file + df;
      if (onBoard(r, f) && pieceAt(r, f) == 6) return true;
      for (; onBoard(r, f); r += dr, f += df) {
        int code = pieceAt(r, f);
        if (code == 5 || code == (straight ? 4 : 3)) return true;
        if (board[8 * r + f]) break;
      }
    }
  }
  return false;
}

bool positionPossible(const int8_t* board, int side) {
  if (!menPossible(board, 1) || !menPossible(board, -1)) return false;
  int notToMove = side == 1 ? -6 : 6;
  int king = int(std::find(board, board + 64, notToMove) - board);
  return !attackedOnBoard(board, king, side == 1 ? 1 : -1);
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
  long long v;
  if (!parseInteger(text, minimum, 999999, &v, false)) return false;
  *value = int(v);
  return true;
}

bool readFields(const char* fen, FenRecord* record) {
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

FenVerdict parseFen(const char* fen, FenRecord* record) {
  if (!readFields(fen, record)) return FEN_MALFORMED;
  return positionPossible(record->board, record->side) ? FEN_OK : FEN_ILLEGAL;
}

}  // namespace

FenVerdict setUpFen(const char* fen, int* side) {
  FenRecord record;
  FenVerdict verdict = parseFen(fen, &record);
  if (verdict != FEN_OK) return verdict;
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
  return FEN_OK;
}
