// What a level below full strength may spend: a pace of nodes a second, the search
// waiting in its poll until the clock has caught up with its nodes, and a budget of
// nodes a move, so that a level plays alike under every clock.
#pragma once

#include <cstdint>

// Nodes a second the search under way may spend; 0 for no pace (full strength).
extern uint64_t nodeRateLimit;
// Nodes the search under way may spend in all; 0 for no budget.
extern uint64_t levelNodeBudget;

// Centiseconds since the search began by which nodes may have been searched at the
// pace; 0 without one.
long long centisecondsDueAt(uint64_t nodes);
// Sleeps for about a centisecond: the poll's wait, a step at a time, so that input
// and the clock are looked at between steps.
void paceStep();
