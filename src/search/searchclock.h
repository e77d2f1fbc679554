// The search's clock: a monotonic clock in centiseconds, and when the search began.
#pragma once

extern long long searchStart;  // centiseconds

// Centiseconds from a monotonic clock whose origin is the program's start.
long long nowCentiseconds();
// Centiseconds since the search began (searchStart).
long long searchCentiseconds();
