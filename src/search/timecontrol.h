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

// The allotment given to a clock at zero or below.
constexpr long long MIN_ALLOTMENT = 1;

// Centiseconds from a monotonic clock whose origin is the program's start.
long long nowCentiseconds();
// Centiseconds for one search with clock centiseconds left, after gamePly half-moves.
long long allotmentFor(long long clock, int movesPerControl, int gamePly);
// Allotment from the clock settings (or the fixed time per move); resets the
// extension and both flags.
void startTimeAllotment();
bool timeCheck();
int inputWaiting();
// The time check, then the input check, as the searches run them every 256 nodes. A
// "." alone on its line is answered with the status line there and then, and the
// search goes on; any other input stops it.
void pollTimeAndInput();
// The answer to a status request: depth, best score, time, nodes and the line of the
// last new best root move. Safe anywhere in the search: it plays no move.
void printStatusLine();
