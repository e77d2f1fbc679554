// Handling of each input word: commands, undo, the user's move, game end, engine turn.
#pragma once

#include <cstddef>

#include "position/movetext.h"
#include "position/types.h"

constexpr size_t REPLY_SIZE = 256;

extern int sideToMove;
extern bool engineToMove;
// Ply at which edit mode or a position file last set up the board; undo stops there.
extern int setupPly;
// Root en-passant entries before each game move, restored by undo.
extern int epWhiteStack[STACK_SIZE];
extern int epBlackStack[STACK_SIZE];

// False: reply is text to print with a newline. True: the engine's turn is over and
// reply holds its move when one was played.
bool handleInput(const char* word, char* reply);
bool parseCoordinateMove(const char* word, int side, Move* move);
int countLegalMoves(int side);
enum MoveCheck { MOVE_LEGAL, MOVE_NOT_PARSED, MOVE_NOT_FOUND, MOVE_LEAVES_KING_ATTACKED };
// The word as a move of side in the current position: the generated entry in found
// when it is legal (the history's limit counts as no such move).
MoveCheck checkGameMove(const char* word, int side, ScoredMove* found);
void undoMove();
int drawByRule();
// Plays a game move: makeMove at search ply 1 and the root en-passant hand-on.
// False when the history is full.
bool playGameMove(const ScoredMove& entry, int side);
// Start-up of the game state: empty move lists, bit scan, keys and book, the
// initial position derived.
void setUpGameState();
