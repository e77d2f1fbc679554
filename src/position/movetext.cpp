/*
 * Converts between move words and coordinate text such as e2e4, with square 0 at a8 and 63 at h1.
 * parseCoordinateMove reads the board to fill in the moving and captured types, so its result
 * depends on the current position.
 */
#include "position/movetext.h"

#include <cstring>

#include "position/position.h"

void moveText(Move move, char* text) {
  int from = moveFrom(move), to = moveTo(move);
  text[0] = char('a' + fileOf(from));
  // Rows count down from rank 8: square 52 is file 4, row 6, giving e2.
  text[1] = char('8' - rowOf(from));
  text[2] = char('a' + fileOf(to));
  text[3] = char('8' - rowOf(to));
  text[4] = '\0';
}

// text needs room for six characters here, one more than moveText writes.
void moveTextWithPromotion(Move move, char* text) {
  moveText(move, text);
  static const char letters[7] = {0, 0, 'n', 'b', 'r', 'q', 0};
  int promotion = movePromotion(move);
  if (promotion >= KNIGHT && promotion <= QUEEN) {
    text[4] = letters[promotion];
    text[5] = '\0';
  }
}

namespace {

bool isSquareText(const char* text) {
  return text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8';
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isMoveShaped(const char* word) {
  size_t n = strlen(word);
  if (n != 4 && n != 5) return false;
  return isSquareText(word) && isSquareText(word + 2) && (n == 4 || isLetter(word[4]));
}

bool parseCoordinateMove(const char* word, int side, Move* move) {
  // Characters past the end of a short word read as the end of the text.
  int c[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 5 && word[i]; i++) c[i] = (unsigned char)word[i];
  // For e2, 101 - 8 * 2 + 31 = 116, and 116 % 64 = 52. The second modulo lifts negative
  // remainders, so odd characters still give an index from 0 to 63.
  int from = ((c[0] - 8 * (c[1] - '0') + 31) % 64 + 64) % 64;
  int to = ((c[2] - 8 * (c[3] - '0') + 31) % 64 + 64) % 64;
  int promotion = 0;
  switch (c[4]) {
    case 'q': promotion = QUEEN; break;
    case 'r': promotion = ROOK; break;
    case 'b': promotion = BISHOP; break;
    case 'n': promotion = KNIGHT; break;
  }
  int mover = pos.board[from], target = pos.board[to];
  bool own = side == WHITE ? mover > 0 : mover < 0;
  bool targetOwn = side == WHITE ? target > 0 : target < 0;
  if (!own || targetOwn) return false;
  int moverType = mover < 0 ? -mover : mover;
  int targetType = target < 0 ? -target : target;
  *move = makeMoveWord(from, to, moverType, targetType, promotion);
  return true;
}
