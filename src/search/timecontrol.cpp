// Placeholder until the search lands.
#include "search/timecontrol.h"
long long searchStart, timeAllotment, timeextension;
bool timeUp;
volatile sig_atomic_t abortFlag;
long long nowCentiseconds() { return 0; }
void startTimeAllotment() {}
bool timeCheck() { return false; }
int inputWaiting() { return 0; }
void pollTimeAndInput() {}
