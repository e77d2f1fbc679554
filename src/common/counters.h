// The search's counters and the root's figures, named as the log lines name them;
// the evaluation counts too.
#pragma once

#include <cstdint>

extern uint32_t nodeCount;  // wraps modulo 2^32 on both builds
extern uint32_t evalCount;
extern int Refutation, pvsresearch;
extern int iterationDepth;
extern int root_alpha, root_beta, root_score, prev_root_score;
