// UCI's go: the search limits, the search itself, its info lines and bestmove.
#pragma once

#include <cstdint>

// What a go command asks for; times in milliseconds, -1 where not given.
struct GoRequest {
  long long time[2];       // indexed by side: [WHITE] wtime, [BLACK] btime
  long long increment[2];  // winc, binc
  int movesToGo;           // 0: sudden death
  long long moveTime;
  int depth;       // 0: no limit
  uint64_t nodes;  // 0: no limit
  bool infinite, ponder;
};

// Reads the go tokens after the word go; unknown tokens are passed over, a missing or
// malformed number is reported with an info string and ignored.
GoRequest parseGo(char** tokens, int count);
// Searches the current position for the side to move and prints exactly one bestmove.
// During the search isready is answered and stop ends it; any other command ends it
// too and is held for the dialogue. With book set the book is asked first.
void runGo(const GoRequest& go, bool book);
// Search hooks for the UCI dialect: on while the dialogue runs.
void installUciSearchHooks();
void removeUciSearchHooks();
