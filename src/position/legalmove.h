// Legal moves of the current Position: the generator's moves, tried and taken back.
#pragma once

#include "position/position.h"

// Empties list, then appends every pseudo-legal move of side: captures, then quiets.
void generateAllMoves(int searchPly, int side, MoveList& list);
// Whether side's king is attacked; a board set up by hand may lack a king, and such a
// side is never in check.
bool kingAttacked(int side);
// Tries entry at searchPly and takes it back: true when side's king stays safe.
// Capturing a king is no move, whatever a board set up by hand allows.
bool isLegalMove(const ScoredMove& entry, int side, int searchPly);
// The generated entry whose move word is move, when that move is legal for side here.
bool findLegalMove(Move move, int side, int searchPly, ScoredMove* found);
