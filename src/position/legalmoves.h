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
// The generated entry whose move word is move, when that move is legal for side at
// searchPly; false for a move that is not generated here or leaves the king attacked.
bool findLegalMove(int searchPly, Move move, int side, ScoredMove* found);

enum MoveCheck { MOVE_LEGAL, MOVE_NOT_PARSED, MOVE_NOT_FOUND, MOVE_LEAVES_KING_ATTACKED };
// The coordinate word (e2e4, e7e8q) as a move of side in the current position: the
// generated entry in found when it is legal. A move past the history's capacity counts
// as no such move.
MoveCheck checkGameMove(const char* word, int side, ScoredMove* found);
