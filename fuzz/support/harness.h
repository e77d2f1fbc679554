// What every fuzz target shares: a scratch directory, silenced output, and the
// engine's global state put back to a fresh game before each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/engine_setup.h"

// Once per process (LLVMFuzzerInitialize calls it): makes a fresh scratch
// directory, sends standard output to /dev/null, builds the tables and keys, sizes
// a 1 MB transposition table.
void setUpFuzzing();
// The scratch directory (absolute), where the targets write their files.
const std::string& scratchDir();
// The engine writes its log and book files to the current directory; the fuzzer
// keeps its corpus and findings in its own, so each input runs in between these.
void enterScratch();
void leaveScratch();
// Puts the keys of setUpFuzzing back after a target has loaded others.
void restoreKeys();
// Writes the bytes to name inside the scratch directory; returns the path.
std::string writeScratchFile(const char* name, const uint8_t* data, size_t size);
// A stream reading the bytes (an empty one for no bytes); null when none can be had.
FILE* memoryFile(const uint8_t* data, size_t size);
// Removes the game logs the command go may have started.
void removeGameLog();
