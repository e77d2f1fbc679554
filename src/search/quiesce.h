// Quiescence search: stand pat and good captures only.
#pragma once

int quiesce(int ply, int side, int alpha, int beta);
// Static exchange value of the capture from -> to on the current board.
int staticExchange(int from, int to, bool enPassant);
