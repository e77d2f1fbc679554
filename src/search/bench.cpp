// Placeholder until the search lands.
#include "search/bench.h"
uint64_t runBench(int) { return 0; }
