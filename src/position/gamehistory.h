// The game's moves as played: where the history starts and the root en-passant
// entries that undo puts back.
#pragma once

#include "position/types.h"

// Ply at which edit mode or a position file last set up the board; undo stops there.
extern int setupPly;
// Root en-passant entries before each game move, restored by undo.
extern int epWhiteStack[STACK_SIZE];
extern int epBlackStack[STACK_SIZE];

// Plays a game move: makeMove at search ply 1 and the root en-passant hand-on.
// False when the history is full.
bool playGameMove(const ScoredMove& entry, int side);
// Takes back the last game move, which side made, with its root en-passant entries.
void takeBackGameMove(int side);
// The side that made the last game move (there must be one): its piece stands on the
// move's to-square.
int lastMover();
