// A pace for the search: at most so many nodes a second, for the levels below full
// strength. The search waits in its poll until the clock has caught up with its nodes.
#pragma once

#include <cstdint>

// Nodes a second the search under way may spend; 0 for no pace (full strength).
extern uint64_t nodeRateLimit;

// Centiseconds since the search began by which nodes may have been searched at the
// pace; 0 without one.
long long centisecondsDueAt(uint64_t nodes);
// Sleeps for about a centisecond: the poll's wait, a step at a time, so that input
// and the clock are looked at between steps.
void paceStep();
