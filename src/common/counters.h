// The search's counters, named as the log lines name them; the evaluation counts too.
#pragma once

#include <cstdint>

extern uint32_t nodeCount;  // wraps modulo 2^32 on both builds
extern uint32_t evalCount;
extern int Refutation, pvsresearch;
