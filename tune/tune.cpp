// Fits the modern evaluation's weights to game results (Texel's method): reads
// "FEN | result" lines, holds out one block of a thousand lines in ten, fits K, then
// descends on the training part and writes the rounded weights as the source of
// src/eval/modernweights.cpp.
// The weights kept are those of least held-out error, looked at every ten steps.
// With "nosquares" the square tables keep their values; with "held=FILE" the positions
// of FILE are held out instead (say, strong games only) and all of POSITIONS trains;
// each "only=NAME" tunes the weights of that member of the record (say, a new term)
// and keeps all the others.
//   tarvel_tune POSITIONS STEPS RATE PULL OUTPUT.cpp [nosquares] [held=FILE] [only=NAME]...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/attacks.h"
#include "position/zobrist.h"
#include "texel.h"
#include "weightsource.h"

int main(int argc, char** argv) {
  bool noSquares = false;
  std::string heldFile;
  std::vector<std::string> only;  // members to tune, the rest kept; empty for all
  bool usage = argc < 6;
  for (int i = 6; i < argc; i++) {
    std::string option = argv[i];
    if (option == "nosquares")
      noSquares = true;
    else if (option.rfind("held=", 0) == 0)
      heldFile = option.substr(5);
    else if (option.rfind("only=", 0) == 0)
      only.push_back(option.substr(5));
    else
      usage = true;
  }
  if (usage) {
    std::fprintf(stderr,
                 "usage: tarvel_tune POSITIONS STEPS RATE PULL OUTPUT.cpp [nosquares] "
                 "[held=FILE] [only=NAME]...\n");
    return 2;
  }
  fillSquareBits();
  generateKeys();
  searchStyle = SEARCH_MODERN;
  std::ifstream in(argv[1]);
  std::ifstream held;
  if (!heldFile.empty()) held.open(heldFile);
  // A file that cannot be read would tune on nothing and still write weights.
  if (!in || (!heldFile.empty() && !held)) {
    std::fprintf(stderr, "cannot read %s\n", !in ? argv[1] : heldFile.c_str());
    return 2;
  }
  TrainingSet train, heldOut;
  std::vector<double> weights = weightValues(modernWeights);
  long lines = 0, refused = 0, mismatches = 0;
  // Where each line goes: a block in ten held out, or all to one set.
  enum Split { BLOCKS, TRAIN, HELD };
  auto read = [&](std::istream& from, Split split) {
    for (std::string line; std::getline(from, line); lines++) {
      TrainingSet& set = split == HELD                                 ? heldOut
                         : split == BLOCKS && (lines / 1000) % 10 == 9 ? heldOut
                                                                       : train;
      if (!addPosition(set, line)) {
        refused++;
        continue;
      }
      // The counts must give the engine's own score, which truncates the scaled end
      // game and the blend.
      if (std::abs(scoreOf(set, set.size() - 1, weights) - evaluate()) >= 2) mismatches++;
    }
  };
  read(in, heldFile.empty() ? BLOCKS : TRAIN);
  if (!heldFile.empty()) read(held, HELD);
  std::printf(
      "%zu training positions, %zu held out, %ld lines refused, %ld scores unlike "
      "the engine's\n",
      train.size(), heldOut.size(), refused, mismatches);
  double k = fitK(train, weights);
  std::printf("K %.3f\nbefore: training error %.6f, held-out error %.6f\n", k,
              meanError(train, weights, k), meanError(heldOut, weights, k));
  int steps = std::atoi(argv[2]);
  double rate = std::atof(argv[3]), pull = std::atof(argv[4]);
  const std::vector<double> start = weights;
  std::vector<char> tuned(weights.size(), only.empty());
  // Marks the pairs of the member called name as tuned (1) or kept (0); false when the
  // record has no member of that name.
  auto mark = [&tuned](const std::string& name, char value) {
    int first = 0, count = 0;
    if (!memberPairs(name, first, count)) return false;
    std::fill(tuned.begin() + 2 * first, tuned.begin() + 2 * (first + count), value);
    return true;
  };
  for (const std::string& name : only) {
    if (!mark(name, 1)) {
      std::fprintf(stderr, "no weights called %s\n", name.c_str());
      return 2;
    }
  }
  if (noSquares) mark("squares", 0);
  std::vector<double> best = weights;
  double bestError = meanError(heldOut, weights, k);
  int bestStep = 0;
  for (int done = 10; done <= steps; done += 10) {
    descend(train, weights, k, 10, rate, start, pull, tuned);
    double error = meanError(heldOut, weights, k);
    if (error < bestError) {
      bestError = error;
      best = weights;
      bestStep = done;
    }
    if (done % 100 == 0) {
      std::printf("step %d: training error %.6f, held-out error %.6f\n", done,
                  meanError(train, weights, k), error);
      std::fflush(stdout);
    }
  }
  weights = best;
  std::printf("after (step %d): training error %.6f, held-out error %.6f\n", bestStep,
              meanError(train, weights, k), meanError(heldOut, weights, k));
  std::vector<PhasedScore> rounded(WEIGHT_COUNT);
  for (int i = 0; i < WEIGHT_COUNT; i++)
    rounded[i] = {int(std::lround(weights[2 * i])), int(std::lround(weights[2 * i + 1]))};
  std::ofstream out(argv[5]);
  std::string note = "Fitted by tarvel_tune (tune/) to " + std::to_string(train.size()) +
                     " positions from games, K " + std::to_string(k) + ".";
  printWeightSource(out, rounded.data(), note.c_str());
  std::printf("weights written to %s\n", argv[5]);
}
