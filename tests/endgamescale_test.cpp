// The endings whose end-game score the modern evaluation scales down, and those it
// leaves whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/settings.h"
#include "eval/endgamescale.h"
#include "eval/evaluate.h"
#include "eval/pawnstructure.h"
#include "position/position.h"
#include "support/board_setup.h"
#include "support/engine_setup.h"

namespace {

struct ScaleCase {
  const char* placement;
  bool whiteAhead;
  int scale;
};

const ScaleCase scaleCases[] = {
    {"8/8/4k3/8/8/8/4KN2/8", true, 0},               // a knight alone
    {"8/8/4k3/8/3b4/8/4K3/R7", true, 4},             // rook against bishop
    {"8/8/4k3/8/3r4/8/4K3/R2B4", true, 14},          // rook and bishop against rook
    {"8/8/4k3/8/3r4/8/4K3/R1R5", true, SCALE_FULL},  // two rooks against one win
    {"8/8/4k3/8/3r4/8/4K3/Q7", true, SCALE_FULL},    // so does the queen against a rook
    {"4k3/8/8/8/8/8/P7/4K3", true, 48},              // one pawn, no piece more
    {"8/8/4k3/8/4P3/8/r3K3/7R", true, 48},
    {"8/8/4k3/8/4P3/8/4K3/7R", true, SCALE_FULL},  // one pawn and a whole rook more
    // Opposite bishops alone, no passed pawn, then a passed pawn for each side.
    {"8/5k2/1p3p2/3b4/8/1P2BP2/P4K2/8", true, 16},
    {"8/5k2/1p6/3b1p2/7P/1P2B3/P4K2/8", true, 24},
    {"8/5k2/1p3p2/2b5/8/1P2BP2/P4K2/8", true, SCALE_FULL},  // bishops of one colour
    // Opposite bishops and rooks: the king, three pawns, bishop and rook of the side
    // ahead.
    {"8/5k2/1p3p2/3b4/r7/1P2BP2/P4K2/7R", true, 40},
    {"8/5k2/1p3p2/3b4/r7/1P2BP2/P4K2/7R", false, 37},
};

TEST(EndgameScaleTest, DrawishEndingsKeepLessOfTheEndGameScore) {
  setUpEngineOnce();
  for (const ScaleCase& c : scaleCases) {
    ASSERT_GE(setupFen(c.placement), 0) << c.placement;
    EXPECT_EQ(endgameScale(c.whiteAhead, pawnStructure().passed), c.scale) << c.placement;
  }
}

TEST(EndgameScaleTest, ModernScoreOfARookAgainstAMinorIsSmall) {
  setUpEngineOnce();
  searchStyle = SEARCH_MODERN;
  ASSERT_GE(setupFen("8/8/4k3/8/3b4/8/4K3/R7"), 0);
  int rookAgainstBishop = evaluate();
  ASSERT_GE(setupFen("8/8/4k3/8/3r4/8/4K3/R1R5"), 0);
  int rookMore = evaluate();
  searchStyle = SEARCH_CLASSIC;
  EXPECT_LT(std::abs(rookAgainstBishop), 60);
  EXPECT_GT(rookMore, 300);
}

}  // namespace
