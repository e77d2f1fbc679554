// The search's clock, its time allotment and the poll of standard input.
#include "search/timecontrol.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/input.h"
#include "common/numbers.h"
#include "common/settings.h"
#include "position/position.h"
#include "search/noderate.h"
#include "search/pv.h"
#include "search/pvline.h"
#include "search/searchreport.h"

long long timeAllotment, timeBound, timeextension;
bool timeUp;
volatile sig_atomic_t abortFlag;
bool pollingOff;
bool noTimeLimit;
uint64_t nodeLimit;
uint64_t lastPollCount;
ClockState givenClock;
bool givenClockSet;
bool (*searchInputHook)();

int movesToGoInControl(int movesPerControlSetting, int gamePly) {
  if (movesPerControlSetting <= 0) return 0;
  int fullMoves = gamePly / 2;
  return movesPerControlSetting - fullMoves % movesPerControlSetting;
}

Allotment allotTime(const ClockState& state) {
  // A fixed time per move is firm: no extension, and a little of it left to the host.
  if (state.moveTime > 0) {
    long long firm = state.moveTime - std::min(CLOCK_RESERVE, state.moveTime / 10);
    firm = std::max(firm, MIN_ALLOTMENT);
    return {firm, firm};
  }
  long long bound = std::max(state.clock / BOUND_DIVISOR - CLOCK_RESERVE, MIN_ALLOTMENT);
  long long target;
  if (state.movesToGo > 0) {
    // The last moves of a control are planned as four, so the clock is never emptied.
    int movesLeft = std::max(state.movesToGo - 1, 4);
    target = state.clock / movesLeft;
  } else {
    // The increment comes back after the move; a quarter of it is saved for later.
    long long spare = std::max(state.clock - CLOCK_RESERVE, 0LL);
    target = spare / SUDDEN_DEATH_HORIZON + std::max(state.increment, 0LL) * 3 / 4;
  }
  return {std::clamp(target, MIN_ALLOTMENT, bound), bound};
}

namespace {

// Far beyond any clock, and far from overflow once multiplied by a few.
constexpr long long SATURATION = 1000000000000LL;

}  // namespace

long long secondsToCentiseconds(double seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  if (seconds >= SATURATION / 100) return SATURATION;
  // A positive time however small is some time, not the absence of a setting.
  return std::max(std::llround(seconds * 100), 1LL);
}

long long baseTimeCentiseconds(const char* text) {
  long long minutes;
  bool overflow;
  const char* end = scanInteger(text, true, &minutes, &overflow);
  if (!end) {
    minutes = 0;
    end = text;
  }
  minutes = std::clamp(minutes, -SATURATION / 6000, SATURATION / 6000);
  long long seconds = *end == ':' ? secondsToCentiseconds(strtod(end + 1, nullptr)) : 0;
  return minutes * 6000 + seconds;
}

long long incrementCentiseconds(const char* text) {
  return secondsToCentiseconds(strtod(text, nullptr));
}

void startTimeAllotment() {
  ClockState state = {engineClock, clockIncrement, movesToGoInControl(movesPerControl, pos.ply),
                      fixedMoveTime};
  Allotment allotment = allotTime(givenClockSet ? givenClock : state);
  timeAllotment = allotment.target;
  timeBound = allotment.bound;
  timeextension = 0;
  timeUp = false;
  abortFlag = 0;
}

bool timeCheck() {
  long long used = searchCentiseconds();
  if (used >= timeBound) return true;
  // The modern driver decides between iterations whether to go on; an iteration under
  // way may take up to MODERN_HARD_FACTOR allotments.
  if (modernSearchOn()) return used >= std::min(timeAllotment * MODERN_HARD_FACTOR, timeBound);
  if (used < timeAllotment) return false;
  // A falling score buys the search one more allotment, as far as the bound allows.
  long long room = std::min(timeAllotment, timeBound - timeAllotment);
  if (prev_root_score - root_score > 40 && timeextension == 0 && room > 0) {
    logLine("root_score = %d, prev_root_score = %d, timeextension = %lld", root_score,
            prev_root_score, timeextension);
    timeextension = room;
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

namespace {

// A "." alone on its line asks for a status line: it is answered here, in the middle of
// the search, which goes on untouched. Anything else is left in the input.
bool statusRequest() {
  int c = readChar();
  if (c != '.') {
    unreadChar(c);
    return false;
  }
  int next = inputPending() ? readChar() : '\n';
  if (next == '\n' || next == -1) return true;
  if (next == ' ' || next == '\t' || next == '\r') {
    char rest[256];
    readLine(rest, sizeof rest);
    return true;
  }
  unreadChar(next);
  unreadChar(c);
  return false;
}

}  // namespace

namespace {

// A level's pace and budget: the search waits until its nodes are due, as far as its
// time allows and as long as no input comes, and ends once the budget is spent. The
// first iteration runs free, so that a level always has every root move seen at one
// ply, and its lines, to choose from.
void keepToTheLevel() {
  if (iterationDepth <= 1) return;
  long long due = centisecondsDueAt(nodeCount);
  if (!noTimeLimit) due = std::min(due, timeAllotment);
  while (searchCentiseconds() < due && !inputWaiting()) paceStep();
  if (nodeCount >= levelNodeBudget) timeUp = true;
}

}  // namespace

void pollTimeAndInput() {
  if (pollingOff) return;
  if (levelNodeBudget > 0) keepToTheLevel();
  if (!noTimeLimit && timeCheck()) timeUp = true;
  if (nodeLimit > 0 && nodeCount >= nodeLimit) timeUp = true;
  if (searchInputHook) {
    if (searchInputHook()) abortFlag = 1;
    return;
  }
  while (inputWaiting()) {
    if (!statusRequest()) {
      abortFlag = 1;
      return;
    }
    logLine("Interrompu pour: .");
    reportStatus();
  }
}

void reportStatus() {
  logLine("%d %d %d %" PRIu64 " %s", iterationDepth, pvTable[1][0].score, int(searchCentiseconds()),
          nodeCount, rootLineText.c_str());
  SearchReport r = searchReportNow(REPORT_STATUS);
  r.line = rootLineText;
  sendSearchReport(r);
}

bool modernTimeForNextIteration(int stableIterations) {
  if (pollingOff || noTimeLimit || analyzeMode || timeAllotment >= timeBound) return true;
  // Percent of the allotment after which the next iteration is not begun: a best move
  // that has stood for several iterations is played sooner.
  int percent = stableIterations >= 4 ? 45 : stableIterations >= 2 ? 63 : 100;
  long long used = nowCentiseconds() - searchStart;
  return used * 100 < timeAllotment * percent;
}
