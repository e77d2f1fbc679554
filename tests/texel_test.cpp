// The tuner's error, K and descent on a small fixture, and the traced counts giving
// the modern evaluation's own scores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "common/settings.h"
#include "eval/evaluate.h"
#include "eval/modernweights.h"
#include "position/position.h"
#include "support/engine_setup.h"
#include "texel.h"
#include "weightsource.h"

namespace {

// Four positions, then three lines the tuner refuses: a short board, a result that
// is no result, none at all.
TrainingSet fixture() {
  setUpEngineOnce();
  TrainingSet set;
  std::ifstream in(TARVEL_SOURCE_DIR "/tests/fixtures/texel_positions.txt");
  int refused = 0;
  for (std::string line; std::getline(in, line);)
    if (!addPosition(set, line)) refused++;
  EXPECT_EQ(refused, 3);
  return set;
}

// Every weight 0 but the pawn's {100, 100}.
std::vector<double> pawnOnly() {
  std::vector<double> w(2 * WEIGHT_COUNT, 0.0);
  w[0] = w[1] = 100;
  return w;
}

TEST(TexelTest, ErrorOfTheFixture) {
  TrainingSet set = fixture();
  ASSERT_EQ(set.size(), 4u);
  // A pawn up scores 100 whoever moves; the pawns face to face 0.
  std::vector<double> w = pawnOnly();
  const double scores[4] = {100, 0, 0, 100};
  for (size_t i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(scoreOf(set, i, w), scores[i]) << i;
  // At K 1 a pawn expects p = 1 / (1 + 10^-0.25) = 0.640065: the errors are
  // (1 - p)^2 = 0.129553, 0, 0.25 and p^2 = 0.409683.
  EXPECT_NEAR(expectedResult(100, 1), 0.640065, 1e-6);
  EXPECT_NEAR(meanError(set, w, 1), (0.129553 + 0 + 0.25 + 0.409683) / 4, 1e-6);
}

TEST(TexelTest, KMatchesTheMeanResult) {
  // The pawn-up position won once and drawn once: the best K expects 0.75 from 100,
  // 10^(-K / 4) = 1 / 3, K = 4 log10(3) = 1.9085.
  setUpEngineOnce();
  TrainingSet set;
  ASSERT_TRUE(addPosition(set, "4k3/p7/8/8/8/8/PP6/4K3 w - - 0 1 | 1"));
  ASSERT_TRUE(addPosition(set, "4k3/p7/8/8/8/8/PP6/4K3 w - - 0 1 | 0.5"));
  EXPECT_NEAR(fitK(set, pawnOnly()), 4 * std::log10(3.0), 0.002);
}

TEST(TexelTest, DescentLowersTheError) {
  // Won more often than a pawn at K 1 predicts: the pawn should grow in the end game
  // (the fixture's phase is 0) and stay in the middle game, which nothing counts.
  TrainingSet set = fixture();
  std::vector<double> w = pawnOnly();
  set.result[3] = 1;
  double before = meanError(set, w, 1);
  descend(set, w, 1, 50, 10000, pawnOnly(), 0, std::vector<char>(w.size(), 1));
  EXPECT_LT(meanError(set, w, 1), before);
  EXPECT_GT(w[1], 100);
  EXPECT_DOUBLE_EQ(w[0], 100);
}

// The counts reproduce the engine's score, which truncates toward zero twice: the
// scaled end-game part, then the blend.
TEST(TexelTest, CountsGiveTheModernScore) {
  setUpEngineOnce();
  searchStyle = SEARCH_MODERN;
  const std::vector<double> w = weightValues(modernWeights);
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 1",
      "8/P5k1/8/8/8/8/5p2/K7 w - - 0 1",
      // Endings whose end-game score is scaled.
      "8/8/4k3/8/3b4/8/4K3/R7 w - - 0 1",
      "8/5k2/1p3p2/3b4/r7/1P2BP2/P4K2/7R b - - 0 1",
  };
  TrainingSet set;
  for (const char* fen : fens) {
    ASSERT_TRUE(addPosition(set, std::string(fen) + " | 0.5")) << fen;
    double traced = scoreOf(set, set.size() - 1, w);
    int score = evaluate();
    EXPECT_LT(std::abs(traced - score), 2.0) << fen << " traced " << traced << " score " << score;
  }
  searchStyle = SEARCH_CLASSIC;
}

// The tuner's only=NAME finds each member's pairs where the record keeps them.
TEST(TexelTest, MembersByName) {
  const PhasedScore* base = weightArray(modernWeights);
  struct Named {
    const char* name;
    const PhasedScore* first;
    int count;
  } named[] = {
      {"material", modernWeights.material, 5},
      {"squares", modernWeights.squares[0], 6 * 64},
      {"connected", modernWeights.connected, 6},
      {"bishopPair", &modernWeights.bishopPair, 1},
  };
  for (const Named& n : named) {
    int first = -1, count = -1;
    ASSERT_TRUE(memberPairs(n.name, first, count)) << n.name;
    EXPECT_EQ(first, n.first - base) << n.name;
    EXPECT_EQ(count, n.count) << n.name;
  }
  int first = 0, count = 0;
  EXPECT_FALSE(memberPairs("connect", first, count));
}

}  // namespace
