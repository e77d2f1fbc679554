// Quiescence search: stand pat, the delta threshold and the exchange evaluation each
// deciding, with node counts worked out by hand.
//
// Scores come from evaluate(), whose positional terms these tests do not fix: each
// expected score is computed from evaluate() of the positions the search must reach
// (the stand-pat of the node and of its children). The pruning decisions are put
// where material alone settles them: the windows are placed relative to the material
// balance, and the positions are simple enough that their positional part stays well
// under the margins noted beside each case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/attackquery.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/movetext.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/modernsearch.h"
#include "search/quiesce.h"
#include "search/score.h"
#include "search/think.h"
#include "search/tt.h"
#include "support/board_setup.h"

namespace {

int square(const char* name) { return (7 - (name[1] - '1')) * 8 + (name[0] - 'a'); }

std::string text(Move m) {
  char buffer[8] = {0};
  moveText(m, buffer);
  return buffer;
}

struct Outcome {
  int score;
  uint64_t nodes;  // quiescence nodes; evaluate() may count its calls as nodes too
};

Outcome search(int side, int alpha, int beta, int ply = 1) {
  nodeCount = evalCount = 0;
  int score = quiesce(ply, side, alpha, beta);
  return {score, nodeCount - evalCount};
}

int standPat(int side) { return side == WHITE ? evaluate() : -evaluate(); }

// The stand-pat of the position after side plays the capture from -> to, seen by the
// other side, as the child node computes it.
int standPatAfter(int side, const char* from, const char* to) {
  MoveList list = {};
  generateCaptures(1, side, list);
  for (int i = 0; i < list.count; i++) {
    const ScoredMove& entry = list.entries[i];
    if (moveFrom(entry.move) != square(from) || moveTo(entry.move) != square(to)) continue;
    makeMove(1, entry, side);
    int e = standPat(side ^ 1);
    unmakeMove(entry, side);
    return e == 100 ? 101 : e;
  }
  ADD_FAILURE() << "no capture " << from << to;
  return 0;
}

// The score of a node whose searched captures lead to children without captures of
// their own: each child stands pat in its window, the node keeps the best.
int oneLevel(int alpha, int beta, int e, const std::vector<int>& children) {
  if (e == 100) e = 101;
  if (e >= beta) return e;
  if (e > alpha) alpha = e;
  for (int child : children) {
    int childAlpha = -beta, childBeta = -alpha;
    int childScore = child >= childBeta ? child : (child > childAlpha ? child : childAlpha);
    int s = -childScore;
    if (s >= beta) return s;
    if (s > alpha) alpha = s;
  }
  return alpha;
}

// The captures that the node at ply kept, in the order it searched them.
std::vector<std::string> kept(int ply = 1) {
  std::vector<std::string> out;
  for (int i = 0; i < pos.moveLists[ply].count; i++)
    out.push_back(text(pos.moveLists[ply].entries[i].move));
  return out;
}

int materialBalance(int side) {
  int balance = pos.whiteMaterial - pos.blackMaterial;
  return side == WHITE ? balance : -balance;
}

TEST(Quiesce, LastPlyReturnsBetaWithoutANode) {
  setupFen("4k3/8/8/3p4/8/8/3Q4/4K3");
  Outcome o = search(WHITE, -5, 7, MAX_PLY - 1);
  EXPECT_EQ(o.score, 7);
  EXPECT_EQ(nodeCount, 0u);
  EXPECT_EQ(evalCount, 0u);
}

TEST(Quiesce, StandPatFailsHighBeforeGeneratingCaptures) {
  struct Case {
    const char* placement;
    int side;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/R3K3", WHITE},     // a rook up, beta 50
      {"r3k3/8/8/8/8/8/8/4K3", BLACK},     // the same for Black
      {"4k3/8/8/3p4/8/8/3Q4/4K3", WHITE},  // Qxd5 waits, never generated
  };
  for (const Case& c : cases) {
    setupFen(c.placement);
    ASSERT_GE(materialBalance(c.side), 500);
    int e = standPat(c.side);
    pos.moveLists[1].count = 77;
    Outcome o = search(c.side, -50, 50);
    EXPECT_EQ(o.score, e) << c.placement;
    EXPECT_EQ(o.nodes, 1u);
    EXPECT_EQ(pos.moveLists[1].count, 77) << "captures generated after a fail-high";
  }
}

// A king and pawn against a king, without captures, whose stand-pat for the side to
// move is exactly 100.
bool findStandPatOf100(int side) {
  for (int king = 0; king < 64; king++)
    for (int pawn = 8; pawn < 56; pawn++) {
      int other = side == WHITE ? 0 : 63;  // the lone king in a corner
      if (king == pawn || king == other || pawn == other) continue;
      if (abs(rowOf(king) - rowOf(other)) <= 1 && abs(fileOf(king) - fileOf(other)) <= 1) continue;
      setupFen("8/8/8/8/8/8/8/8");
      int sign = side == WHITE ? 1 : -1;
      pos.board[king] = int8_t(sign * KING);
      pos.board[pawn] = int8_t(sign * PAWN);
      pos.board[other] = int8_t(-sign * KING);
      clearDerivedFields();
      deriveFromBoard();
      MoveList list = {};
      generateCaptures(1, side, list);
      if (list.count == 0 && standPat(side) == 100) return true;
    }
  return false;
}

TEST(Quiesce, StandPatOf100CountsAs101) {
  for (int side : {WHITE, BLACK}) {
    ASSERT_TRUE(findStandPatOf100(side)) << "no king-and-pawn position scores exactly 100";
    Outcome failHigh = search(side, 0, 100);
    EXPECT_EQ(failHigh.score, 101);
    EXPECT_EQ(failHigh.nodes, 1u);
    EXPECT_EQ(search(side, 0, 101).score, 101);
    EXPECT_EQ(search(side, 100, 200).score, 101);
    EXPECT_EQ(search(side, 150, 200).score, 150);
  }
}

TEST(Quiesce, SideInCheckWithoutCaptureStandsPat) {
  setupFen("4r1k1/8/8/8/8/8/8/4K3");  // Re8 checks Ke1, which takes nothing
  ASSERT_NE(inCheck(WHITE), 0);
  int e = standPat(WHITE);
  Outcome wide = search(WHITE, -32767, 32767);
  EXPECT_EQ(wide.score, e);
  EXPECT_EQ(wide.nodes, 1u);
  Outcome low = search(WHITE, e + 300, e + 400);
  EXPECT_EQ(low.score, e + 300);
  EXPECT_EQ(low.nodes, 1u);
}

// Modern's stand-pat is the static score and the tempo of the side to move, for
// either side; classic's is the static score alone.
TEST(Quiesce, ModernStandPatCountsTheMoveInHand) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(createTable(1, false));
  testing::internal::GetCapturedStdout();
  setupFen("4k3/8/8/3n4/8/8/8/R3K3");  // no captures for either side
  for (int side : {WHITE, BLACK}) {
    for (SearchStyle style : {SEARCH_CLASSIC, SEARCH_MODERN}) {
      setSearchStyle(style);
      clearTable();
      const int e = standPat(side);
      const int expected = style == SEARCH_MODERN ? e + TEMPO : e;
      EXPECT_EQ(search(side, -32767, 32767).score, expected)
          << searchStyleName(style) << " " << side;
    }
  }
  setSearchStyle(SEARCH_CLASSIC);
}

// Ne5 forks Qd7, Rg6 and Pc4 (all undefended, and no black capture follows any of
// them): NxQ +580, NxR +180, NxP by exchange +100, searched in that order. The
// threshold is alpha - (320 - 1500) - 100, so the window alone decides which stay.
TEST(Quiesce, DeltaThresholdDropsVictimsTooSmallToReachAlpha) {
  const char* fork = "k7/3q4/6r1/4N3/2p5/8/8/7K";
  setupFen(fork);
  const int balance = materialBalance(WHITE);
  ASSERT_EQ(balance, -1180);
  const int e = standPat(WHITE);
  const int afterQ = standPatAfter(WHITE, "e5", "d7");
  const int afterR = standPatAfter(WHITE, "e5", "g6");
  const int afterP = standPatAfter(WHITE, "e5", "c4");
  struct Case {
    const char* what;
    int alpha, beta;
    std::vector<std::string> kept;
    std::vector<int> children;
    uint32_t nodes;
  } cases[] = {
      // alpha raised to the stand-pat, about the balance: threshold about -100
      {"all kept", -32767, 32767, {"e5d7", "e5g6", "e5c4"}, {afterQ, afterR, afterP}, 4},
      // threshold 150 drops the pawn (positional part of e below 250 assumed)
      {"pawn dropped", balance + 250, 32767, {"e5d7", "e5g6"}, {afterQ, afterR}, 3},
      // own - other + 100 + 100 against alpha: the rook stays at equality, not a point beyond
      {"rook at the edge", balance + 600, 32767, {"e5d7", "e5g6"}, {afterQ, afterR}, 3},
      {"rook beyond the edge", balance + 601, 32767, {"e5d7"}, {afterQ}, 2},
      // threshold 700 keeps the queen only
      {"queen only", balance + 800, 32767, {"e5d7"}, {afterQ}, 2},
      // threshold 1100: nothing can reach alpha
      {"none", balance + 1200, 32767, {}, {}, 1},
      // NxQ comes first and fails high at once
      {"queen refutes", -32767, balance + 580, {"e5d7", "e5g6", "e5c4"}, {afterQ}, 2},
  };
  for (const Case& c : cases) {
    setupFen(fork);
    Outcome o = search(WHITE, c.alpha, c.beta);
    EXPECT_EQ(kept(), c.kept) << c.what;
    EXPECT_EQ(o.nodes, c.nodes) << c.what;
    EXPECT_EQ(o.score, oneLevel(c.alpha, c.beta, e, c.children)) << c.what;
  }
}

// One capture each, whose exchange value decides; a kept capture leaves the other
// side with nothing to take.
TEST(Quiesce, ExchangeEvaluationDropsLosingCaptures) {
  struct Case {
    const char* what;
    const char* placement;
    const char* from;
    const char* to;
    int exchange;
    bool keptCapture;
  } cases[] = {
      {"QxP defended by a pawn", "4k3/8/4p3/3p4/8/8/3Q4/4K3", "d2", "d5", 100 - 900, false},
      {"QxP undefended", "4k3/8/8/3p4/8/8/3Q4/4K3", "d2", "d5", 100, true},
      {"BxN defended by a pawn", "7k/5p2/4n3/8/2B5/8/8/K7", "c4", "e6", 320 - 330, false},
      {"BxN undefended", "7k/8/4n3/8/2B5/8/8/K7", "c4", "e6", 320, true},
  };
  for (const Case& c : cases) {
    setupFen(c.placement);
    EXPECT_EQ(staticExchange(square(c.from), square(c.to), false), c.exchange) << c.what;
    int e = standPat(WHITE);
    std::vector<int> children;
    if (c.keptCapture) children.push_back(standPatAfter(WHITE, c.from, c.to));
    Outcome o = search(WHITE, -32767, 32767);
    std::vector<std::string> expectedKept;
    if (c.keptCapture) expectedKept.push_back(std::string(c.from) + c.to);
    EXPECT_EQ(kept(), expectedKept) << c.what;
    EXPECT_EQ(o.nodes, c.keptCapture ? 2u : 1u) << c.what;
    EXPECT_EQ(o.score, oneLevel(-32767, 32767, e, children)) << c.what;
  }
}

// Two knights take a knight that a pawn and a bishop defend. Even captures skip the
// exchange while the threshold is at most 0; above it the exchange, counted to the
// end (NxN, PxN, NxP, BxN), is 320 - 320 + 100 - 320 = -220.
TEST(Quiesce, EvenCaptureNeedsTheExchangeOnlyAboveZeroThreshold) {
  const char* placement = "7k/1b6/4p3/3n4/1N6/2N5/8/7K";
  setupFen(placement);
  ASSERT_EQ(materialBalance(WHITE), -110);
  EXPECT_EQ(staticExchange(square("c3"), square("d5"), false), -220);
  EXPECT_EQ(staticExchange(square("b4"), square("d5"), false), -220);

  // threshold 200 + 110 - 100 = 210: both dropped, alpha comes back
  Outcome high = search(WHITE, 200, 300);
  EXPECT_EQ(high.score, 200);
  EXPECT_EQ(high.nodes, 1u);
  EXPECT_TRUE(kept().empty());

  // stand-pat alpha, about -110: threshold about -100, both kept with 0 in list order
  // (positional part of the stand-pat below 100 assumed)
  setupFen(placement);
  Outcome low = search(WHITE, -32767, 32767);
  EXPECT_EQ(kept(), (std::vector<std::string>{"c3d5", "b4d5"}));
  EXPECT_GE(low.nodes, 3u);
}

TEST(Quiesce, StaticExchangeCountsXraysAndForcedRecaptures) {
  struct Case {
    const char* what;
    const char* placement;
    const char* from;
    const char* to;
    bool enPassant;
    int value;
  } cases[] = {
      {"NxP defended by a pawn", "4k3/8/4p3/3p4/8/2N5/8/4K3", "c3", "d5", false, 100 - 320},
      {"queen behind the rook joins in", "4r1k1/8/8/4p3/8/8/4R3/4Q1K1", "e2", "e5", false,
       100 - 500 + 500},
      {"bishop behind the rook does not", "4r1k1/8/8/4p3/8/8/4R3/4B1K1", "e2", "e5", false,
       100 - 500},
      {"black rooks doubled behind", "3r2k1/3r4/8/3p4/8/8/8/3RK3", "d1", "d5", false, 100 - 500},
      {"rooks doubled on both sides", "3r2k1/3r4/8/3p4/8/8/3R4/3RK3", "d2", "d5", false,
       100 - 500 + 500 - 500},
      {"every recapture made, the losing ones too", "3r2k1/8/5n2/3p4/8/8/3R4/3RK3", "d2", "d5",
       false, 100 - 500 + 320 - 500},
      {"queen behind the bishop joins in", "6k1/8/4p3/3p4/8/1B6/Q7/4K3", "b3", "d5", false,
       100 - 330 + 100},
      {"en passant onto a defended square", "4k3/2p5/8/3pP3/8/8/8/4K3", "e5", "d6", true, -100},
      // The king that recaptures is itself counted as taken.
      {"king recaptures into a rook", "8/3k4/2p5/8/8/8/2R5/2R1K3", "c2", "c6", false,
       100 - 500 + 2000},
      {"king captures into a defended square", "4k3/8/8/8/8/2q5/3p4/4K3", "e1", "d2", false,
       100 - 2000},
  };
  for (const Case& c : cases) {
    setupFen(c.placement);
    EXPECT_EQ(staticExchange(square(c.from), square(c.to), c.enPassant), c.value) << c.what;
  }
}

TEST(Quiesce, KingCaptureReturnsBetaAtOnce) {
  setupFen("q3k3/8/8/8/8/8/8/4R1K1");  // Rxe8 takes the king
  Outcome o = search(WHITE, -32767, 300);
  EXPECT_EQ(o.score, 300);
  EXPECT_EQ(o.nodes, 1u);
}

// Bxb5 (+320 by exchange, ordered first) leaves the king to the pinning rook and is
// skipped; gxh3 (+220) is searched and decides. After it Black's only capture, Rxe2,
// loses the rook to the king and is dropped, so the child is one node.
TEST(Quiesce, IllegalCaptureIsSkippedAndTheLegalOneDecides) {
  setupFen("7k/8/4r3/1n6/8/7n/4B1P1/4K3");
  int e = standPat(WHITE);
  int afterPawn = standPatAfter(WHITE, "g2", "h3");
  Outcome o = search(WHITE, -32767, 32767);
  EXPECT_EQ(kept(), (std::vector<std::string>{"e2b5", "g2h3"}));
  EXPECT_EQ(pos.moveLists[1].entries[0].score, -32767);
  EXPECT_EQ(o.nodes, 2u);
  EXPECT_EQ(o.score, oneLevel(-32767, 32767, e, {afterPawn}));
  EXPECT_EQ(o.score, -afterPawn);  // a knight up on the stand-pat's balance
  EXPECT_EQ(pvEnd[1], 1);
  EXPECT_EQ(text(pvTable[1][0].move), "g2h3");
}

// Modern keeps quiescence results in the table: the same node searched again in the
// same window is decided by its entry, in one node. Classic never reads the table there.
TEST(Quiesce, ModernTableDecidesARepeatedNode) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(createTable(1, false));
  testing::internal::GetCapturedStdout();
  for (SearchStyle style : {SEARCH_CLASSIC, SEARCH_MODERN}) {
    setSearchStyle(style);
    // Ne5 forks an undefended queen, rook and pawn.
    setupFen("k7/3q4/6r1/4N3/2p5/8/8/7K");
    int b = materialBalance(WHITE);
    for (auto window :
         {std::pair<int, int>{-32767, 32767}, {b + 100, b + 101}, {b + 700, b + 701}}) {
      clearTable();
      Outcome first = search(WHITE, window.first, window.second);
      Outcome again = search(WHITE, window.first, window.second);
      ASSERT_GT(first.nodes, 1u) << searchStyleName(style) << " " << window.first;
      EXPECT_EQ(again.score, first.score) << searchStyleName(style) << " " << window.first;
      EXPECT_EQ(again.nodes, style == SEARCH_MODERN ? 1u : first.nodes)
          << searchStyleName(style) << " " << window.first;
    }
  }
  setSearchStyle(SEARCH_CLASSIC);
}

TEST(Quiesce, LeavesThePositionAsItFoundIt) {
  setupFen("r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R");
  const uint64_t key = pos.hashKey;
  const Bitboard occupied = pos.occupied;
  const int white = pos.whiteMaterial, black = pos.blackMaterial;
  for (int side : {WHITE, BLACK}) search(side, -32767, 32767);
  EXPECT_EQ(pos.hashKey, key);
  EXPECT_EQ(pos.occupied, occupied);
  EXPECT_EQ(pos.whiteMaterial, white);
  EXPECT_EQ(pos.blackMaterial, black);
  EXPECT_EQ(pos.ply, 0);
}

}  // namespace
