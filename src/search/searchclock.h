// The search's clock: a monotonic clock, and when the search began.
#pragma once

extern long long searchStart;  // centiseconds

// Centiseconds from a monotonic clock whose origin is the program's start.
long long nowCentiseconds();
// The same clock in milliseconds, for hosts that read a search's time to the millisecond.
long long nowMilliseconds();
// Sets searchStart and its millisecond twin from one reading of the clock.
void markSearchStart();
// Centiseconds and milliseconds since the search began.
long long searchCentiseconds();
long long searchMilliseconds();
