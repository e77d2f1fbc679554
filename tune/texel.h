// Texel's tuning of the modern evaluation: for each training position the game's
// result from White's side (1, 0.5, 0) and the weights' counts there; the error of
// the weights is the mean of (result - sigmoid(K * score / 400))^2, whose gradient is
// exact since the score is linear in the weights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eval/modernweights.h"

struct TrainingSet {
  struct Count {
    uint16_t weight;
    int16_t times;
  };
  std::vector<Count> counts;    // the weights counted, position after position
  std::vector<uint32_t> first;  // per position its first count, and one past the last
  std::vector<uint8_t> phase;
  std::vector<uint8_t> scale;  // of the end-game part, out of SCALE_FULL
  std::vector<float> result;
  size_t size() const { return result.size(); }
};

// Weights as doubles: the middle-game value of weight i at 2 * i, the end game's after.
std::vector<double> weightValues(const ModernWeights& weights);

// Reads "FEN | result", sets the position up and adds its counts. False, and nothing
// added, for a line that does not parse.
bool addPosition(TrainingSet& set, const std::string& line);

// Position i's score, White's view, in centipawns (the blend not truncated).
double scoreOf(const TrainingSet& set, size_t i, const std::vector<double>& weights);

// The expected result of a score: 1 / (1 + 10^(-k * score / 400)).
double expectedResult(double score, double k);

double meanError(const TrainingSet& set, const std::vector<double>& weights, double k);

// The k of least error, to 0.001, searched in (0, 4].
double fitK(const TrainingSet& set, const std::vector<double>& weights);

// Full-batch gradient descent with momentum for the given number of steps, on the
// error plus pull times the squared distance of the weights from start (in
// centipawns). Only the weights marked in tuned change.
void descend(const TrainingSet& set, std::vector<double>& weights, double k, int steps, double rate,
             const std::vector<double>& start, double pull, const std::vector<char>& tuned);
