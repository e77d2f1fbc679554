// Scores of the search, in centipawns from the side to move's view.
#pragma once

// The bound of the widest window.
constexpr int INFINITE_SCORE = 32767;
// Mated at the root; a side mated at ply p scores p - MATE_SCORE, so the shorter
// mate wins.
constexpr int MATE_SCORE = 30000;
// Beyond this the root has seen a mate within 50 plies.
constexpr int MATE_FOUND = 29949;
// What think answers for a move from the book.
constexpr int BOOK_SCORE = 100000;
// The score of a move that leaves the own king attacked.
constexpr int ILLEGAL_SCORE = -INFINITE_SCORE;
// The modern search's static score gives the side to move this much for the move it
// has in hand.
constexpr int TEMPO = 15;
