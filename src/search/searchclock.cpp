#include "search/searchclock.h"

#include <time.h>

long long searchStart;

namespace {

long long monotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Taken at static initialisation, so the clock counts from the program's start.
const long long clockOrigin = monotonicMilliseconds();

// searchStart's twin in milliseconds.
long long searchStartMilliseconds;

}  // namespace

long long nowMilliseconds() { return monotonicMilliseconds() - clockOrigin; }

long long nowCentiseconds() { return nowMilliseconds() / 10; }

void markSearchStart() {
  searchStartMilliseconds = nowMilliseconds();
  searchStart = searchStartMilliseconds / 10;
}

long long searchCentiseconds() { return nowCentiseconds() - searchStart; }

long long searchMilliseconds() { return nowMilliseconds() - searchStartMilliseconds; }
