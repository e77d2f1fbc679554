// The search's clock, its time allotment and the poll of standard input.
#include "search/timecontrol.h"

#include <time.h>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/input.h"
#include "common/settings.h"
#include "position/position.h"

long long searchStart, timeAllotment, timeextension;
bool timeUp;
volatile sig_atomic_t abortFlag;
bool pollingOff;

namespace {

long long monotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Taken at static initialisation, so the clock counts from the program's start.
const long long clockOrigin = monotonicMilliseconds();

}  // namespace

long long nowCentiseconds() { return (monotonicMilliseconds() - clockOrigin) / 10; }

long long allotmentFor(long long clock, int movesPerControlSetting, int gamePly) {
  int perControl = movesPerControlSetting > 0 ? movesPerControlSetting : DEFAULT_MOVES_PER_CONTROL;
  int fullMoves = gamePly / 2;
  int movesLeft = perControl - fullMoves % perControl - 1;
  if (movesLeft <= 4) movesLeft = 4;
  long long allotment = clock / movesLeft;
  // A clock at zero or below still gets a search that ends.
  return allotment < MIN_ALLOTMENT ? MIN_ALLOTMENT : allotment;
}

void startTimeAllotment() {
  if (fixedMoveTime > 0)
    timeAllotment = fixedMoveTime;
  else
    timeAllotment = allotmentFor(engineClock, movesPerControl, pos.ply);
  timeextension = 0;
  timeUp = false;
  abortFlag = 0;
}

bool timeCheck() {
  if (nowCentiseconds() < searchStart + timeAllotment) return false;
  // A falling score buys the search one more allotment; a fixed time per move is firm.
  if (prev_root_score - root_score > 40 && timeextension == 0 && fixedMoveTime <= 0) {
    logLine("root_score = %d, prev_root_score = %d, timeextension = %lld", root_score,
            prev_root_score, timeextension);
    timeextension = timeAllotment;
    logLine("timeextension = %lld", timeextension);
    timeAllotment += timeextension;
    return false;
  }
  return true;
}

// The end of the line whose word was just read is still in the buffer: white space
// alone is no new input, so it is taken out here without waiting.
int inputWaiting() {
  while (inputPending()) {
    int c = readChar();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    unreadChar(c);
    return 1;
  }
  return 0;
}

void pollTimeAndInput() {
  if (pollingOff) return;
  if (timeCheck()) timeUp = true;
  if (inputWaiting()) abortFlag = 1;
}
