// Choosing a move from the book.
#pragma once

#include <cstdint>
#include <string>

#include "position/types.h"

// A root move and its share of the book weight, in percent.
struct BookCandidate {
  Move move;
  int percent;
};

// The candidate list of the last probe that found weighted moves, sorted by percent,
// and how many of them have a positive percent.
extern BookCandidate bookCandidates[MOVE_LIST_SIZE];
extern int bookShownCount;

// State of the book's random source: 1 at start, never reseeded.
extern uint32_t bookRandomState;
// Next draw, 0..32767.
int drawBookRandom();

// Weighs the legal moves in moves by the book (their scores become the weights) and
// draws one: true with the move and its percentage in chosen.
bool chooseBookMove(int side, MoveList& moves, ScoredMove* chosen);
std::string bookLineText();
// randPercent of a draw r (0..32767): truncated on 32-bit x86, rounded on x86-64.
int randPercentOf(int r);
