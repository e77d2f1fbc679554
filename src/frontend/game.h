// Handling of each input word: commands, undo, the user's move, game end, engine turn.
#pragma once

#include <cstddef>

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
void undoMove();
// Takes back the last move of the history (there must be one) for the side that made
// it, with the root en-passant entries; returns that side.
int takeBackLastMove();
int drawByRule();
// Four characters, from-square then to-square; no promotion letter.
void moveText(Move move, char* text);
// The same with the promotion letter, as the move line carries it.
void moveTextWithPromotion(Move move, char* text);
// Plays a game move: makeMove at search ply 1 and the root en-passant hand-on.
// False when the history is full.
bool playGameMove(const ScoredMove& entry, int side);
// Start-up of the game state: empty move lists, bit scan, keys and book, the
// initial position derived.
void setUpGameState();
