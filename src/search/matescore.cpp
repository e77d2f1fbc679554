/*
 * Converts mate distances from plies to signed moves; the + 1 makes 29997 and 29996 both give 2.
 */
#include "search/matescore.h"

int mateInMoves(int score) {
  if (score > MATE_MARK) return (30000 - score + 1) / 2;
  if (score < -MATE_MARK) return -((30000 + score) / 2);
  return 0;
}

int xboardScore(int score) {
  int moves = mateInMoves(score);
  if (moves > 0) return 100000 + moves;
  if (moves < 0) return -100000 + moves;
  return score;
}
