// The modern search's memory of quiet moves: how often each from-to pair of a side
// refuted a position (history), and the reply that refuted each last move (counter-move).
#pragma once

#include "position/types.h"

// Scores stay within +-HISTORY_LIMIT whatever the bonuses add up to.
constexpr int HISTORY_LIMIT = 16384;

int quietHistory(int side, Move move);
// A quiet move that cut off at depth gains; the quiet moves tried before it lose.
void rewardQuiet(int side, Move move, int depth);
void penalizeQuiet(int side, Move move, int depth);
// The counter-move to the opponent's last move, 0 when none is known.
Move counterMove(int side, Move previous);
void setCounterMove(int side, Move previous, Move reply);
// Halves the history at a new search, so older games weigh less than this one.
void ageHistory();
void clearHistory();
