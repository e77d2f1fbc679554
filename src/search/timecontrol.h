// The search's clock and its ears.
#pragma once

#include <csignal>
#include <cstdint>

extern long long searchStart;  // centiseconds
extern long long timeAllotment;
extern long long timeextension;
extern bool timeUp;
extern volatile sig_atomic_t abortFlag;
// Set by bench: no time limit and no input poll, so that node counts do not depend on
// the machine or on what waits on standard input.
extern bool pollingOff;

// Limits a front end sets for its next searches (UCI's go): no clock at all, a node
// budget (0 for none), and an allotment it computed itself (0: from the clock settings).
extern bool noTimeLimit;
extern uint32_t nodeLimit;
extern long long presetAllotment;
// A front end that reads its input itself during a search: when set, the poll asks it
// in place of the input check; it returns true when the search is to stop (the input
// that stopped it is read already).
extern bool (*searchInputHook)();

// The allotment given to a clock at zero or below.
constexpr long long MIN_ALLOTMENT = 1;

// Centiseconds from a monotonic clock whose origin is the program's start.
long long nowCentiseconds();
// Centiseconds for one search with clock centiseconds left, after gamePly half-moves.
long long allotmentFor(long long clock, int movesPerControl, int gamePly);
// Allotment from the fixed time per move, the preset allotment or the clock settings; resets the
// extension and both flags.
void startTimeAllotment();
bool timeCheck();
int inputWaiting();
// The time check, then the input check, as the searches run them every 256 nodes.
void pollTimeAndInput();
