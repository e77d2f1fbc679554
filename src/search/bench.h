// The bench command: a fixed set of positions searched to a fixed depth.
#pragma once

#include <cstdint>

constexpr int BENCH_DEFAULT_DEPTH = 7;

// Prints the nodes of each position and the totals; returns the total node count.
uint64_t runBench(int depth);
