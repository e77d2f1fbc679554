// The thinking driver: book, iterative deepening, aspiration windows, output.
#pragma once

#include <cstdint>
#include <string>

extern int iterationDepth;
extern uint32_t nodeCount;  // wraps modulo 2^32 on both builds
extern uint32_t evalCount;
extern int Refutation, pvsresearch;
extern int root_alpha, root_beta, root_score, prev_root_score;

int think(int side);
void printPvLine(int depth);
std::string pvText(int depth);
