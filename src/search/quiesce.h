// Quiescence search: stand pat and good captures only.
#pragma once

// White's score of the position at knownEvalPly, which alphaBeta's reduction test has
// just evaluated (0: none); the quiescence search of that position reuses it.
extern int knownEvalPly, knownEval;

// Fail-soft score of the position for side at ply; counts nodes, never polls; probes
// and stores the table only under the modern search.
int quiesce(int ply, int side, int alpha, int beta);
// Static exchange value of the capture from -> to on the current board, every
// recapture counted as made until one side runs out of attackers.
int staticExchange(int from, int to, bool enPassant);
