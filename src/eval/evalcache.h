// The modern evaluation's cache: a score by the position's key. Iterative deepening
// and transpositions evaluate the same positions again and again, and the modern
// evaluation depends on where the pieces stand alone, which the key covers.
#pragma once

#include <cstdint>

// White's view, as modernEvaluate gives it, from the cache when the key is there.
int cachedModernEvaluate(uint64_t key);
void clearEvalCache();
