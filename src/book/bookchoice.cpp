// Placeholder until book choice lands.
#include "book/bookchoice.h"
bool chooseBookMove(int, MoveList&) { return false; }
std::string bookLineText() { return "Book - "; }
int randPercentOf(int r) { return r * 100 / 32768; }
