// The two ways the modern evaluation adds up its weights: summed into a score for the
// search, or counted per weight for the tuner. The terms are written once, for either.
#pragma once

#include "eval/modernweights.h"

// The score: each weight times the number of times it counts (White's less Black's).
struct WeightSum {
  PhasedScore score = {0, 0};
  void add(const PhasedScore& weight, int times) {
    score.middle += weight.middle * times;
    score.end += weight.end * times;
  }
};

// How often each weight of modernWeights counts, White's less Black's: the score is
// the blend of the weights' sum over these counts, which the tuner differentiates.
struct WeightTrace {
  int count[WEIGHT_COUNT] = {};
  void add(const PhasedScore& weight, int times) {
    count[&weight - weightArray(modernWeights)] += times;
  }
};
