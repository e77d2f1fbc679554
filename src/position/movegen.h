// Pseudo-legal move generation in the engine's fixed order.
#pragma once

#include "position/position.h"

inline void addMove(MoveList& list, ScoredMove entry) {
  if (list.count < MOVE_LIST_SIZE) list.entries[list.count++] = entry;
}

// Appends the captures of side; searchPly selects the en-passant square.
void generateCaptures(int searchPly, int side, MoveList& list);
// Appends castling, quiet piece moves, pawn steps and non-capturing promotions of side.
void generateQuiets(MoveList& list, int side);
