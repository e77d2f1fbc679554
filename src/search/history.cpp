#include "search/history.h"

#include <cstring>

namespace {

int history[2][64][64];
// By the side to move, the piece and the destination of the opponent's last move.
Move counters[2][7][64];

// Each update moves the score toward the limit by a part of the way that is left,
// so frequent moves saturate instead of overflowing.
void update(int side, Move move, int bonus) {
  int& h = history[side][moveFrom(move)][moveTo(move)];
  h += bonus - h * (bonus < 0 ? -bonus : bonus) / HISTORY_LIMIT;
}

// Large enough at small depths that a few cut-offs order, reduce and prune a move.
int bonusFor(int depth) { return depth >= 10 ? 1600 : 170 * depth - 100; }

}  // namespace

int quietHistory(int side, Move move) { return history[side][moveFrom(move)][moveTo(move)]; }

void rewardQuiet(int side, Move move, int depth) { update(side, move, bonusFor(depth)); }

void penalizeQuiet(int side, Move move, int depth) { update(side, move, -bonusFor(depth)); }

Move counterMove(int side, Move previous) {
  return counters[side][movePiece(previous) & 7][moveTo(previous)];
}

void setCounterMove(int side, Move previous, Move reply) {
  counters[side][movePiece(previous) & 7][moveTo(previous)] = reply;
}

void ageHistory() {
  for (auto& bySide : history)
    for (auto& byFrom : bySide)
      for (int& h : byFrom) h /= 2;
}

void clearHistory() {
  memset(history, 0, sizeof history);
  memset(counters, 0, sizeof counters);
}
