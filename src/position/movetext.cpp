#include "position/movetext.h"

void moveText(Move move, char* text) {
  int from = moveFrom(move), to = moveTo(move);
  text[0] = char('a' + fileOf(from));
  text[1] = char('8' - rowOf(from));
  text[2] = char('a' + fileOf(to));
  text[3] = char('8' - rowOf(to));
  text[4] = '\0';
}

void moveTextWithPromotion(Move move, char* text) {
  moveText(move, text);
  static const char letters[7] = {0, 0, 'n', 'b', 'r', 'q', 0};
  int promotion = movePromotion(move);
  if (promotion >= KNIGHT && promotion <= QUEEN) {
    text[4] = letters[promotion];
    text[5] = '\0';
  }
}
