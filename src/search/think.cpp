// Placeholder until the search lands.
#include "search/think.h"
int iterationDepth;
uint32_t nodeCount;
uint32_t evalCount;
int Refutation, pvsresearch;
int root_alpha, root_beta, root_score, prev_root_score;
int think(int) { return 0; }
void printPvLine(int) {}
std::string pvText(int) { return std::string(); }
