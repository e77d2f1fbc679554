#include "common/counters.h"

uint32_t nodeCount;
uint32_t evalCount;
int Refutation, pvsresearch;
int iterationDepth;
int root_alpha, root_beta, root_score, prev_root_score;
