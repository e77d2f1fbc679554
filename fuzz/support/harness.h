// What every fuzz target shares: a scratch directory, silenced output, no game logs,
// and the engine's global state put back to a fresh game before each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "support/engine_setup.h"

// The first ply of a search is cut short only under a root move that gives check
// (quiescence does not poll), and in a position full of captures it can run past
// 100,000 nodes: the targets that play end an input once its searches have counted
// this many nodes.
constexpr uint64_t INPUT_NODES = 30000;

// Once per process (LLVMFuzzerInitialize calls it): makes a fresh scratch
// directory, sends standard output to /dev/null, turns the game logs off (a file
// opened and closed for every line logged would cost more than the rest of an
// input), builds the tables and keys, sizes a 1 MB transposition table.
void setUpFuzzing();
// The engine writes the files that commands name to the current directory; the
// fuzzer keeps its corpus and findings in its own, so each input of the session
// targets runs between these two. startInput also starts a fresh game with the
// 1 MB table (an input may have resized it).
void startInput();
void endInput();
// One word through the main loop's handling (handleInput) under the limits of the
// playing targets, set again for each word since commands change them: one ply, a
// centisecond, and a stop at the first poll past 256 nodes (analysis, which input
// alone stops, at its first poll). Returns the nodes searched, analysis included.
uint64_t handleWordWithLimits(const char* word, char* reply);
// Puts the keys of setUpFuzzing back after a target has loaded others.
void restoreKeys();
// A stream reading the bytes (an empty one for no bytes); null when none can be had.
FILE* memoryFile(const uint8_t* data, size_t size);
