// The bench command: a fixed set of positions searched to a fixed depth.
#pragma once

#include <cstdint>

constexpr int BENCH_DEFAULT_DEPTH = 7;

// The built-in positions as FEN records.
extern const char* const BENCH_POSITIONS[];
extern const int BENCH_POSITION_COUNT;

// Sets up fen on the board (the game's position is not kept) and searches it to depth
// with an empty table and no time limit; returns its nodes. The search's own lines are
// not printed.
uint64_t benchPosition(const char* fen, int depth);
// Prints the nodes of each position and the totals; returns the total node count and,
// when asked, the nodes per second. The game's position and the search settings are
// as before afterwards.
uint64_t runBench(int depth, uint64_t* nodesPerSecond = nullptr);
