#include "common/counters.h"

uint32_t nodeCount;
uint32_t evalCount;
int Refutation, pvsresearch;
