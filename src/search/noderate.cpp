/*
 * Converts nodes to centiseconds due, 500 at 2000 a second giving 25, and sleeps in short steps.
 */
#include "search/noderate.h"

#include <time.h>

uint64_t nodeRateLimit;
uint64_t levelNodeBudget;

long long centisecondsDueAt(uint64_t nodes) {
  if (nodeRateLimit == 0) return 0;
  return (long long)(nodes * 100 / nodeRateLimit);
}

void paceStep() {
  timespec step = {0, 10 * 1000 * 1000};
  nanosleep(&step, nullptr);
}
