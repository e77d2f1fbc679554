// The search's clock and its ears.
#pragma once

#include <csignal>
#include <cstdint>

#include "common/settings.h"
#include "search/searchclock.h"

extern long long timeAllotment;
extern long long timeBound;  // the search ends here whatever the extension says
extern long long timeextension;
extern bool timeUp;
extern volatile sig_atomic_t abortFlag;
// Set by bench: no time limit and no input poll, so that node counts do not depend on
// the machine or on what waits on standard input.
extern bool pollingOff;

// A front end that reads its input itself during a search: when set, the poll asks it
// in place of the input check; it returns true when the search is to stop (the input
// that stopped it is read already).
extern bool (*searchInputHook)();

// The allotment given to a clock at zero or below.
constexpr long long MIN_ALLOTMENT = 1;
// Centiseconds kept back for what the host spends between its clock and our search.
constexpr long long CLOCK_RESERVE = 20;
// No search, extension included, takes more than this part of the clock.
constexpr long long BOUND_DIVISOR = 3;
// Sudden death plans as if this many moves were still to play, however long the game.
constexpr int SUDDEN_DEATH_HORIZON = 30;

// What the host says of the clock before a move; centiseconds throughout. xboard's
// level/time/st and a UCI go's wtime|btime/winc|binc/movestogo/movetime map one to one.
struct ClockState {
  long long clock;      // time left on our clock
  long long increment;  // added to it after each of our moves
  int movesToGo;        // moves to play before the next control, this one included; 0: none
  long long moveTime;   // a fixed time per move; 0 to go by the clock
};

// target: the normal time for this move; bound: the most it may take, after the one
// extension too. MIN_ALLOTMENT <= target <= bound, and the bound keeps CLOCK_RESERVE
// and two thirds of the clock unspent, so no control can flag the engine.
struct Allotment {
  long long target;
  long long bound;
};

Allotment allotTime(const ClockState& state);

// Limits a front end sets for its next searches (UCI's go): no clock at all, a node
// budget (0 for none), and the clock as it states it, in place of the clock settings
// while givenClockSet is on.
extern bool noTimeLimit;
extern uint64_t nodeLimit;
extern ClockState givenClock;
extern bool givenClockSet;
// Moves to the next control of a repeating control after gamePly half-moves; 0 for
// sudden death (movesPerControl 0).
int movesToGoInControl(int movesPerControl, int gamePly);

// Clock words of the hosts: "5" or "1:30" (minutes, or minutes:seconds) and seconds
// given as a real number, to centiseconds. Both saturate far beyond any real clock.
long long baseTimeCentiseconds(const char* text);
long long incrementCentiseconds(const char* text);
long long secondsToCentiseconds(double seconds);

// Allotment from the clock settings, or the clock a front end gave; resets the
// extension and both flags.
void startTimeAllotment();
bool timeCheck();
// The modern search's hard stop within an iteration, in allotments.
constexpr long long MODERN_HARD_FACTOR = 3;
// Between two iterations of the modern search: whether the next one may begin, given
// how many iterations in a row have kept the best move. Always under a fixed time, an
// infinite search, analysis and the bench.
bool modernTimeForNextIteration(int stableIterations);
int inputWaiting();
// The time check, then the input check, as the searches run them every 256 nodes. A
// "." alone on its line is answered with the status line there and then, and the
// search goes on; any other input stops it.
void pollTimeAndInput();
// Node count at the last poll. Evaluation and quiescence count nodes too, so the
// count often passes a multiple of 256 between two interior nodes: the searches poll
// once 256 nodes have gone by since the last poll, not on one residue of the count.
extern uint64_t lastPollCount;
inline void pollEvery256Nodes(uint64_t nodes) {
  if (nodes - lastPollCount < 256) return;
  lastPollCount = nodes;
  pollTimeAndInput();
}
// Once the search is to stop, nodes return without searching: their scores are no
// result and must not reach the table. Analysis ends on input alone.
inline bool searchStopped() { return abortFlag || (timeUp && !analyzeMode); }
// The answer to a status request: depth, best score, time, nodes and the line of the
// last new best root move. Safe anywhere in the search: it plays no move.
void reportStatus();
