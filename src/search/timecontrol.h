// The search's clock and its ears.
#pragma once

#include <csignal>
#include <cstdint>

extern long long searchStart;  // centiseconds
extern long long timeAllotment;
extern long long timeextension;
extern bool timeUp;
extern volatile sig_atomic_t abortFlag;

// Centiseconds from a monotonic clock whose origin is the program's start.
long long nowCentiseconds();
// Allotment from the clock settings; resets the extension and both flags.
void startTimeAllotment();
bool timeCheck();
int inputWaiting();
// The time check, then the input check, as the searches run them every 256 nodes.
void pollTimeAndInput();
