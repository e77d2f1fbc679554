// The legal moves: generated, made, the own king tested, taken back.
#pragma once

#include "position/position.h"

// Captures, then the quiet moves of side, pseudo-legal, in the generator's order;
// searchPly selects the en-passant square.
void generateAllMoves(int searchPly, int side, MoveList& list);
// Whether side's king is attacked. A board set up by hand may lack a king; such a
// side is never in check.
bool kingAttacked(int side);
// Tries entry at searchPly and takes it back: true when side's king stays safe.
// Capturing a king is no move, whatever the board set up by hand allows.
bool isLegalMove(int searchPly, const ScoredMove& entry, int side);
// The legal moves of side in generation order, made and tested at searchPly;
// returns their count.
int generateLegalMoves(int searchPly, int side, MoveList& list);
