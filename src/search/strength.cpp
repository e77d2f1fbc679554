#include "search/strength.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/counters.h"
#include "position/position.h"
#include "search/matescore.h"
#include "search/multipv.h"
#include "search/noderate.h"
#include "search/pv.h"
#include "search/pvline.h"
#include "search/searchreport.h"
#include "search/timecontrol.h"

LevelSetting levelSetting = {false, LEVEL_MAX_ELO};

namespace {

// Measured against each other and against a calibrated opponent; between two rows the
// budget goes geometrically, the rest linearly.
struct LevelRow {
  int elo;
  double nodesPerMove;
  double lines;
  double temperature;
};

const LevelRow LEVELS[] = {
    {600, 580, 4, 103},   {800, 1030, 3, 87},   {1000, 2600, 3, 63},  {1200, 7000, 3, 44},
    {1400, 18500, 3, 25}, {1600, 52000, 2, 10}, {1800, 700000, 1, 0},
};
constexpr int LEVEL_ROWS = sizeof LEVELS / sizeof *LEVELS;
// Below this a mate in one may be missed as any other move.
constexpr int MATE_IN_ONE_FROM = 800;
// Lines further than this many temperatures below the best are never chosen.
constexpr int MARGIN_TEMPERATURES = 4;
// Scores are weighed as a player sees them: a mate is a won game like any other, and
// below MATE_IN_ONE_FROM a mate in one may be passed over for another win.
constexpr int WEIGHED_SCORE_CAP = 1500;
// A level's budget is spread over three quarters of its allotment (the rest is slack
// for sleeps that overrun), and over this much time at least, so that a level sees as
// much under a long clock as under a quick one, taking its time.
constexpr long long LEAST_SPREAD_CENTISECONDS = 12;

int weighed(int score) { return std::clamp(score, -WEIGHED_SCORE_CAP, WEIGHED_SCORE_CAP); }

// Set as the search starts: whether it plays at a level, and which.
bool levelOn = false;
LevelParameters current;

std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

bool setLevelElo(long long elo) {
  if (elo < LEVEL_MIN_ELO || elo > LEVEL_MAX_ELO) return false;
  levelSetting.elo = int(elo);
  levelSetting.limited = true;
  return true;
}

int levelInForce() { return levelSetting.limited ? levelSetting.elo : LEVEL_MAX_ELO; }

LevelParameters levelParameters(int elo) {
  int i = 0;
  while (i + 2 < LEVEL_ROWS && LEVELS[i + 1].elo <= elo) i++;
  const LevelRow& a = LEVELS[i];
  const LevelRow& b = LEVELS[i + 1];
  double t = double(elo - a.elo) / (b.elo - a.elo);
  if (t < 0) t = 0;
  LevelParameters p;
  p.nodesPerMove = (unsigned long long)std::llround(a.nodesPerMove *
                                                    std::pow(b.nodesPerMove / a.nodesPerMove, t));
  p.lines = int(std::lround(a.lines + (b.lines - a.lines) * t));
  p.temperature = int(std::lround(a.temperature + (b.temperature - a.temperature) * t));
  if (p.temperature <= 0) p.lines = 1;
  p.takesMateInOne = elo >= MATE_IN_ONE_FROM;
  return p;
}

bool levelApplies(bool analysis) { return !analysis && levelSetting.limited; }

int startLevel(bool analysis) {
  int elo = levelInForce();
  levelOn = levelApplies(analysis);
  current = levelOn ? levelParameters(elo) : LevelParameters{0, 1, 0, true};
  levelNodeBudget = current.nodesPerMove;
  long long spread = LEAST_SPREAD_CENTISECONDS;
  if (!noTimeLimit && timeAllotment * 3 / 4 > spread) spread = timeAllotment * 3 / 4;
  nodeRateLimit = levelNodeBudget ? std::max<uint64_t>(levelNodeBudget * 100 / spread, 1) : 0;
  return current.lines;
}

int chooseLevelLine(int score) {
  nodeRateLimit = 0;
  levelNodeBudget = 0;
  if (!levelOn || rootLineCount <= 1 || current.lines <= 1) return score;
  if (current.takesMateInOne && mateInMoves(rootLines[0].score) == 1) return score;
  int best = weighed(rootLines[0].score);
  double weights[MAX_MULTI_PV];
  for (int i = 0; i < rootLineCount; i++) {
    int loss = best - weighed(rootLines[i].score);
    bool near = loss <= MARGIN_TEMPERATURES * current.temperature;
    weights[i] = near ? std::exp(-double(loss) / current.temperature) : 0;
  }
  std::discrete_distribution<int> pick(weights, weights + rootLineCount);
  int chosen = pick(generator());
  if (chosen == 0) return score;
  lineToPrincipalVariation(rootLines[chosen]);
  // The hosts' last line is the one played.
  if (searchReportsWanted()) {
    SearchReport r = searchReportNow(REPORT_BEST_LINE);
    r.depth = rootLineDepth;
    r.moveNumber = chosen + 1;
    r.moveCount = pos.moveLists[1].count;
    r.line = principalVariationText();
    sendSearchReport(r);
  }
  return rootLines[chosen].score;
}
