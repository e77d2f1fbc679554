// The search's counters and the root's figures, named as the log lines name them;
// the evaluation counts too.
#pragma once

#include <cstdint>

// 64 bits on both builds: a long analysis passes 2^32 nodes in minutes.
extern uint64_t nodeCount;
extern uint64_t evalCount;
extern int Refutation, pvsresearch;
extern int iterationDepth;
extern int root_alpha, root_beta, root_score, prev_root_score;
