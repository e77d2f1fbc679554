/*
 * Turns scored positions into sparse weight counts, then fits the weights to the results by
 * gradient descent. Every flat weight vector here shares one layout: weight i has its middlegame
 * value at 2i and its endgame value at 2i+1. Because a position's score is linear in the weights,
 * the stored counts are enough to score it again under new values without setting up the board.
 */
#include "texel.h"

#include <cmath>
#include <cstdlib>

#include "eval/endgamescale.h"
#include "eval/moderneval.h"
#include "position/fen.h"

std::vector<double> weightValues(const ModernWeights& weights) {
  const PhasedScore* w = reinterpret_cast<const PhasedScore*>(&weights);
  std::vector<double> values(2 * WEIGHT_COUNT);
  for (int i = 0; i < WEIGHT_COUNT; i++) {
    values[2 * i] = w[i].middle;
    values[2 * i + 1] = w[i].end;
  }
  return values;
}

// Expects a FEN, a bar and a result of 0, 0.5 or 1. All checks come before the first push, so a
// rejected line leaves the set unchanged.
bool addPosition(TrainingSet& set, const std::string& line) {
  size_t bar = line.find('|');
  if (bar == std::string::npos) return false;
  std::string fen = line.substr(0, bar);
  char* end = nullptr;
  double result = std::strtod(line.c_str() + bar + 1, &end);
  if (end == line.c_str() + bar + 1 || !(result == 0 || result == 0.5 || result == 1)) return false;
  int side = WHITE;
  if (setUpFen(fen.c_str(), &side) != FEN_OK) return false;
  WeightTrace trace;
  int phase = 0, scale = SCALE_FULL;
  traceModernEvaluation(trace, phase, scale);
  // Position i owns counts first[i] up to first[i + 1], so first needs a leading 0 and stays one
  // entry longer than the other arrays.
  if (set.first.empty()) set.first.push_back(0);
  for (int i = 0; i < WEIGHT_COUNT; i++)
    if (trace.count[i]) set.counts.push_back({uint16_t(i), int16_t(trace.count[i])});
  set.first.push_back(uint32_t(set.counts.size()));
  set.phase.push_back(uint8_t(phase));
  set.scale.push_back(uint8_t(scale));
  set.result.push_back(float(result));
  return true;
}

// With middle 100, end 40, half scale and half phase, end drops to 20 and the score is 60.
double scoreOf(const TrainingSet& set, size_t i, const std::vector<double>& w) {
  double middle = 0, end = 0;
  for (uint32_t c = set.first[i]; c < set.first[i + 1]; c++) {
    const TrainingSet::Count& n = set.counts[c];
    middle += n.times * w[2 * n.weight];
    end += n.times * w[2 * n.weight + 1];
  }
  end = end * set.scale[i] / SCALE_FULL;
  return (middle * set.phase[i] + end * (FULL_PHASE - set.phase[i])) / FULL_PHASE;
}

// At k = 1 a score of 0 gives 0.5 and a score of 400 gives 1 / 1.1, about 0.91.
double expectedResult(double score, double k) { return 1 / (1 + std::pow(10, -k * score / 400)); }

double meanError(const TrainingSet& set, const std::vector<double>& weights, double k) {
  double sum = 0;
  for (size_t i = 0; i < set.size(); i++) {
    double miss = set.result[i] - expectedResult(scoreOf(set, i, weights), k);
    sum += miss * miss;
  }
  return set.size() ? sum / set.size() : 0;
}

double fitK(const TrainingSet& set, const std::vector<double>& weights) {
  // The error is unimodal in k: golden-section search.
  double low = 0.001, high = 4;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  // Each pass keeps about 0.618 of the interval, so 18 passes suffice, each reading the whole set
  // twice.
  while (high - low > 0.001) {
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    if (meanError(set, weights, a) < meanError(set, weights, b))
      high = b;
    else
      low = a;
  }
  return (low + high) / 2;
}

void descend(const TrainingSet& set, std::vector<double>& w, double k, int steps, double rate,
             const std::vector<double>& start, double pull, const std::vector<char>& tuned) {
  // Plain gradient steps with momentum: a weight that few positions count gets a small
  // gradient and moves little, where a per-weight step size (Adam) would let it learn
  // its few games.
  const double momentum = 0.9;
  std::vector<double> gradient(w.size()), velocity(w.size());
  for (int step = 1; step <= steps; step++) {
    std::fill(gradient.begin(), gradient.end(), 0.0);
    for (size_t i = 0; i < set.size(); i++) {
      double expected = expectedResult(scoreOf(set, i, w), k);
      // d error / d score, for the mean over the set.
      double slope = -2 * (set.result[i] - expected) * expected * (1 - expected) * k *
                     std::log(10.0) / 400 / set.size();
      double middle = slope * set.phase[i] / FULL_PHASE;
      // These two factors are the derivatives of scoreOf by its middle and end sums; a change to
      // the blend there must be repeated here.
      double end = slope * (FULL_PHASE - set.phase[i]) / FULL_PHASE * set.scale[i] / SCALE_FULL;
      for (uint32_t c = set.first[i]; c < set.first[i + 1]; c++) {
        const TrainingSet::Count& n = set.counts[c];
        gradient[2 * n.weight] += middle * n.times;
        gradient[2 * n.weight + 1] += end * n.times;
      }
    }
    for (size_t j = 0; j < w.size(); j++) {
      if (!tuned[j]) continue;
      // Gradient of pull * (w - start)², which draws weights with little evidence back to their
      // starting values.
      gradient[j] += 2 * pull * (w[j] - start[j]);
      velocity[j] = momentum * velocity[j] + gradient[j];
      w[j] -= rate * velocity[j];
    }
  }
}
