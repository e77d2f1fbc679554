/*
 * Defines the counters, which start at zero as static storage does.
 */
#include "common/counters.h"

uint64_t nodeCount;
uint64_t evalCount;
int Refutation, pvsresearch;
int iterationDepth;
int root_alpha, root_beta, root_score, prev_root_score;
