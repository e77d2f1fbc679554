// Static evaluation: hand-worked scores, colour symmetry, counters, read-only use.
#include <gtest/gtest.h>

#include "common/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "eval/evalcache.h"
#include "eval/evaltables.h"
#include "eval/evaluate.h"
#include "eval/moderneval.h"
#include "eval/modernweights.h"
#include "eval/pawnstructure.h"
#include "position/attacks.h"
#include "position/position.h"
#include "search/think.h"
#include "support/board_setup.h"
#include "support/run_program.h"

namespace {

// Puts the placement field of a FEN record on an empty board and derives the rest.
void setUpPlacement(const std::string& placement) {
  ASSERT_GE(setupFen(placement.substr(0, placement.find(' '))), 0) << placement;
}

// Ranks flipped and colours swapped.
std::string mirrored(const std::string& placement) {
  std::string field = placement.substr(0, placement.find(' '));
  std::vector<std::string> ranks;
  size_t start = 0;
  for (size_t slash; (slash = field.find('/', start)) != std::string::npos; start = slash + 1)
    ranks.push_back(field.substr(start, slash - start));
  ranks.push_back(field.substr(start));
  std::string out;
  for (size_t i = ranks.size(); i-- > 0;) {
    for (char c : ranks[i])
      out += std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c))
                                                         : char(std::toupper(c));
    if (i) out += '/';
  }
  return out;
}

// What mirroring does to a case: negates its score exactly; turns an ending of pawns
// only with equal counts from -50 into -50 again; or meets the fianchetto
// adjustment, which looks at White's pawns for both kings.
enum class Mirror { Exact, EqualPawnEnding, Fianchetto };

struct EvalCase {
  const char* placement;
  int expected;
  Mirror mirror;
};

// Terms in the order the evaluation adds them. "W:" and "B:" mark a side's pieces;
// black entries already carry the sign they get in White's score. Middle-game king
// terms are written as material * K / 3100 with K = table + shelter + fianchetto.
const EvalCase evalCases[] = {
    // Initial position: material 0; both kings middle game with K = 0; 8 pawns -20 +20;
    // pawns -40-40 +40+40; bishops c1,f1 -20-20 with no free square, mirrored +40;
    // knights b1,g1 -30-30, mirrored +60; rooks on files with own pawns 0.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 0, Mirror::Exact},
    // Lone kings: pawn ending with equal counts -50; king end table e1 +30, e8 -30.
    {"4k3/8/8/8/8/8/8/4K3", -50, Mirror::EqualPawnEnding},
    // KP(a4) v K: 100 + pawn ending 50 + kings 30-30 + a4 table 2, isolated -20,
    // passed on row 4 +30 = 162.
    {"4k3/8/8/8/P7/8/8/4K3", 162, Mirror::Exact},
    // K v KP(h5): -100 - 50 + kings 0 + h5 (as h4) -2, isolated +20, passed row 3 -30
    // = -162.
    {"4k3/8/8/7p/8/8/8/4K3", -162, Mirror::Exact},
    // Rook v five pawns: material 0; trading -5*0; equal material with more pieces +30;
    // kings end +30-30; d7 (as d2) +40; f7 isolated +20; five passed on row 1 -50;
    // rook d1 half-open +10 = 50.
    {"4k3/pppp1p2/8/8/8/8/8/3RK3", 50, Mirror::Exact},
    // Equal pawn ending with pawns: -50; kings 0; e2 -40 isolated -20; e7 +40 +20 = -50.
    {"4k3/4p3/8/8/8/8/4P3/4K3", -50, Mirror::EqualPawnEnding},
    // Black non-pawn material exactly 1400 (Q+R): white king by the end table.
    // 300-1400 = -1100; trading +5*0; kings g1 end +10, g8 end -10; f2,g2,h2 table 0,
    // passed +10 each = +30; rook e8 open -15 = -1085.
    {"q3r1k1/8/8/8/8/8/5PPP/6K1", -1085, Mirror::Exact},
    // Black 1720 (Q+R+N): white king middle game. 300-1720 = -1420; trading +0;
    // K = g1 30 + shelter (h 0-15, g 0-15, f (0-15)/2 = -7) -37 + fianchetto (no white
    // bishop, a g-pawn) -20 = -27: 1720*-27/3100 = -14; g8 end -10; pawns +30;
    // rook e8 -15; knight d7 (as d2) 0, outpost without pawns 0 = -1429.
    {"q3r1k1/3n4/8/8/8/8/5PPP/6K1", -1429, Mirror::Fianchetto},
    // The same with a white bishop on a1: no fianchetto. 630-1720 = -1090; trading
    // +5*1; K = 30-37 = -7: 1720*-7/3100 = -3; g8 end -10; pawns +30; rook e8 -15;
    // bishop a1 -10, b2..h8 free +7, lone on dark with f2,h2 dark +2 = -1084.
    {"q3r1k1/3n4/8/8/8/8/5PPP/B5K1", -1084, Mirror::Exact},
    // Third wing file -25/2 = -12. 2100-1900 = 200; white K = g1 30 + shelter
    // (h 0-15, g -10-15, f (-20-5)/2 = -12) -52 + fianchetto -20 = -42: 1900*-42/3100
    // = -25; black e8 K = e1 0 + open d,e -20: -(2100*-20/3100) = +13;
    // h2 table 0, backward -12, passed +10; g3 table 2; f5 table 9, passed row 3 +40;
    // f4 (as f5) -9, isolated +20 = 248.
    {"qq2k3/8/8/5P2/5p2/6P1/7P/QQ4K1", 248, Mirror::Fianchetto},
    // Queen-side white king, third file -40/2 = -20, fianchetto on b3. 2000-1800 = 200;
    // K = b1 30 + shelter (a 0-15, b -10-15, c (-25-15)/2 = -20) -60 + fianchetto
    // (b-pawn on b3, no bishop) -20 = -50: 1800*-50/3100 = -29; black d8 K = d1 -20
    // + open c,d,e -30 = -50: -(2000*-50/3100) = +32; a2 backward -12, passed +10;
    // b3 table 2, passed row 5 +20 = 223.
    {"3k2qq/8/8/8/8/1P6/P7/1K4QQ", 223, Mirror::Fianchetto},
    // Its mirror: Black's king has b6 of its own, no White b6, so no fianchetto.
    // -200; white d1 K -50: 2000*-50/3100 = -32; black K = b1 30 - 60 = -30:
    // -(1800*-30/3100) = +17; a7 backward +12, passed -10; b6 (as b3) -2, passed -20
    // = -235.
    {"1k4qq/p7/1p6/8/8/8/8/3K2QQ", -235, Mirror::Fianchetto},
    // Black queen-side fianchetto as written: a White pawn on b6. 1900-2000 = -100;
    // white d1 K = -20 + open d,e -20 = -40: 2000*-40/3100 = -25; black K = b1 30 +
    // shelter (a 0-15, b -25-10, c (0-15)/2 = -7) -57 + fianchetto -20 = -47:
    // -(1900*-47/3100) = +28; b6 table 8, isolated -20; a7, c7 isolated +20 each = -69.
    {"1k4qq/p1p5/1P6/8/8/8/8/3K2QQ", -69, Mirror::Fianchetto},
    // Black king-side fianchetto as written: a White pawn on g6. 1900-2000 = -100;
    // white e1 K = 0 + open d,e -20: 2000*-20/3100 = -12; black K = g1 30 + shelter
    // (h 0-15, g -25-10, f (0-15)/2 = -7) -57 - 20 = -47: +28; g6 table 8, isolated
    // -20; f7, h7 isolated +20 each = -56.
    {"qq4k1/5p1p/6P1/8/8/8/8/QQ2K3", -56, Mirror::Fianchetto},
    // Bishop pair with eight pawns earns 0. 1460; trading -5*0; kings 30-30;
    // eight pawns -20; d2,e2 -80, eight passed on row 6 +80; pair [8] = 0;
    // d3 table 5 + 7 free, e3 table 5 + 7 free = 1464.
    {"4k3/8/8/8/8/3BB3/PPPPPPPP/4K3", 1464, Mirror::Exact},
    // Nine white pawns: the pair reads the last entry, 0; no eight-pawn term.
    // 1560; kings 0; a3 table 1, doubled -10, passed row 5 +20; rank 2 as before 0;
    // pair 0; bishops 12 + 12 = 1595.
    {"4k3/8/8/8/8/P2BB3/PPPPPPPP/4K3", 1595, Mirror::Exact},
    // Black pair with five pawns, lone white bishop. 630-1160 = -530; trading +5*1;
    // kings end 30-30; c3 3-20, e3 -20-20, g2 0-20; a7 passed -10; pair -[5] = -18;
    // d2 0 + free c1 1 + dark pawns c3,e3 2; c8 (as c1) +20, 5 free -5; f8 +20 -5
    // = -597.
    {"2b1kb2/pp3ppp/8/8/8/2P1P3/3B2P1/4K3", -597, Mirror::Exact},
    // Knight outpost a5 with b6 in front +6; h7 is not beside it. 520; trading -0;
    // kings 0; b6 8, isolated -20, passed row 2 +50; h7 5, isolated -20, passed row 1
    // +60; a5 -10 + 6 = 599.
    {"4k3/7P/1P6/N7/8/8/8/4K3", 599, Mirror::Exact},
    // Two pawns in front of a knight +8; a knight an h7 pawn can reach gets none.
    // 940-100 = 840; kings e1 +30, a8 0; c6 12-20+50, e6 16-20+50, h6 4-20;
    // h7 isolated +20; d5 10 + 8; g5 0 = 980.
    {"k7/7p/2P1P2P/3N2N1/8/8/8/4K3", 980, Mirror::Exact},
    // Black outpost with two pawns -8, black rook on an open file on rank 2 -35.
    // 200-1020 = -820; trading +5*0; kings g1 +10, e8 -30; g2, h2 passed +10 each;
    // c3 (as c6) -12, isolated +20, passed row 5 -50; e3 -16 +20 -50; d4 (as d5) -10,
    // outpost -8; rook a2 -15 -20 = -961.
    {"4k3/8/8/8/3n4/2p1p3/r5PP/6K1", -961, Mirror::Exact},
    // White rooks: open file on rank 7 +35, half-open +10, own pawn 0. 1600-100 = 1500;
    // trading -0; g1 end +10; black e8 K = e1 0 + open e,f -20: -(1600*-20/3100) = +10;
    // h2 isolated -20, passed +10; d6 (as d3) +20, isolated +20, passed row 2 -20;
    // rooks +35 +10 +0 = 1575.
    {"4k3/R7/3p4/8/8/8/7P/3R2KR", 1575, Mirror::Exact},
    // Three pawns on one file: the two front ones doubled. 300 + pawn ending 50;
    // kings 0; c4 6-10-20+30, c3 3-10-20+20, c2 0-20+10 = 339.
    {"4k3/8/8/8/2P5/2P5/2P5/4K3", 339, Mirror::Exact},
    // Backward d3, doubled f6. 0, equal pawn ending -50, kings 0; c4 6+30;
    // d3 -20 backward -12 passed +20; e4 8; f6 (as f3) -3 doubled +10; g7 passed -10
    // = -21.
    {"4k3/5pp1/5p2/8/2P1P3/3P4/8/4K3", -21, Mirror::EqualPawnEnding},
    // Trading when ahead in pieces: 820-500 = 320; -5*1; kings end 0; knight c3 5,
    // outpost without pawns 0; rook h1 open +15; rook a8 open -15 = 320.
    {"r3k3/8/8/8/8/2N5/8/4K2R", 320, Mirror::Exact},
    // Black rook against five pawns: equal material -30; trading +5*0; kings 0;
    // a2,b2,c2 passed +10 each, d2,e2 -40 +10 each; rook h3 open -15 = -75.
    {"4k3/8/8/8/8/7r/PPPPP3/4K3", -75, Mirror::Exact},
    // Centre king with three open files, black wing king behind its pawns.
    // 1800-2100 = -300; white K = d2 -20 - 30 = -50: 2100*-50/3100 = -33; black
    // K = h1 30 + shelter (h 0-15, g 0-15, f -15/2 = -7) -37 = -7, no white g6:
    // -(1800*-7/3100) = +4; f7, g7, h7 passed -10 each = -359.
    {"qq5k/5ppp/8/8/8/8/3K4/QQ6", -359, Mirror::Fianchetto},
};

TEST(EvaluateTest, HandWorkedScores) {
  for (const EvalCase& c : evalCases) {
    setUpPlacement(c.placement);
    EXPECT_EQ(evaluate(), c.expected) << c.placement;
  }
}

// The pawns' terms are kept per pawn structure and the modern score per position; the
// kings' shelter differs by file, so one structure seen with every king placement
// scores as it does from empty caches.
TEST(EvaluateTest, ScoresDoNotDependOnTheCaches) {
  std::vector<std::string> placements;
  for (int white = 0; white < 8; white++)
    for (int black = 0; black < 8; black++) {
      std::string top = std::string(1, char('0' + black)) + "k" + std::to_string(7 - black);
      std::string bottom = std::string(1, char('0' + white)) + "K" + std::to_string(7 - white);
      for (std::string* rank : {&top, &bottom}) {  // no "0" runs in a FEN rank
        if ((*rank)[0] == '0') rank->erase(0, 1);
        if (rank->back() == '0') rank->pop_back();
      }
      placements.push_back("qq3rr1/" + top + "/p4ppp/8/8/P4PPP/" + bottom + "/QQ3RR1");
    }
  for (SearchStyle style : {SEARCH_CLASSIC, SEARCH_MODERN}) {
    searchStyle = style;
    std::vector<int> fresh;
    for (const std::string& p : placements) {
      setUpPlacement(p);
      clearPawnCache();
      clearEvalCache();
      fresh.push_back(evaluate());
    }
    // Again with the pawn cache filled, then with the modern evaluation's cache too.
    for (bool evalCacheKept : {false, true})
      for (size_t i = 0; i < placements.size(); i++) {
        setUpPlacement(placements[i]);
        if (!evalCacheKept) clearEvalCache();
        EXPECT_EQ(evaluate(), fresh[i]) << placements[i] << " " << searchStyleName(style);
      }
  }
  searchStyle = SEARCH_CLASSIC;
}

// Two positions whose keys choose the same slot: the second is scored afresh, and a
// key whose high half is 0 finds no score in an emptied slot.
TEST(EvaluateTest, ModernCacheScoresEachKeyOwnPosition) {
  const uint64_t key = 0x123456789abcdef0ull;
  setUpPlacement("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R");
  clearEvalCache();
  const int first = modernEvaluate();
  EXPECT_EQ(cachedModernEvaluate(key), first);
  setUpPlacement("4k3/8/8/8/3N4/8/8/4K3");
  const int second = modernEvaluate();
  ASSERT_NE(first, second);
  EXPECT_EQ(cachedModernEvaluate(key ^ (1ull << 40)), second);
  clearEvalCache();
  EXPECT_EQ(cachedModernEvaluate(uint32_t(key)), second);
  clearEvalCache();
}

TEST(EvaluateTest, MirrorNegatesScore) {
  std::vector<std::string> placements;
  for (const EvalCase& c : evalCases)
    if (c.mirror != Mirror::Fianchetto) placements.push_back(c.placement);
  // The perft positions have no wing king without bishops in the middle game.
  const char* perftPositions[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1",
  };
  for (const char* p : perftPositions) placements.push_back(p);
  // Endings whose modern end-game score is scaled: rook against bishop, opposite
  // bishops alone and with rooks.
  for (const char* p : {"8/8/4k3/8/3b4/8/4K3/R7", "8/5k2/1p3p2/3b4/8/1P2BP2/P4K2/8",
                        "8/5k2/1p3p2/3b4/r7/1P2BP2/P4K2/7R"})
    placements.push_back(p);
  // The modern search's terms are symmetric too.
  for (SearchStyle style : {SEARCH_CLASSIC, SEARCH_MODERN}) {
    searchStyle = style;
    for (const std::string& p : placements) {
      setUpPlacement(p);
      int score = evaluate();
      bool equalPawnEnding = style == SEARCH_CLASSIC &&
                             pos.whiteNonPawns + pos.blackNonPawns == 0 &&
                             pos.whitePawnCount == pos.blackPawnCount;
      setUpPlacement(mirrored(p));
      // Equal pawn endings give -50 to both colourings in the classic evaluation.
      EXPECT_EQ(evaluate(), equalPawnEnding ? -score - 100 : -score)
          << p << " " << searchStyleName(style);
    }
  }
  searchStyle = SEARCH_CLASSIC;
}

// The modern evaluation counts each weight of modernWeights for White and against
// Black (on the mirrored square) and blends the sum by the phase P,
// (M * P + E * (24 - P)) / 24, truncated. Each case sets a few weights, all others 0;
// the side ahead keeps two pawns, which count nothing, so that the end game is not
// scaled as a drawish ending.
TEST(EvaluateTest, ModernWeightsMakeTheScore) {
  struct Case {
    const char* placement;
    void (*set)(ModernWeights&);
    int expected;
  } cases[] = {
      // P = 1: a knight {300, 200}: (300 + 23 * 200) / 24 = 204.
      {"4k3/8/8/8/3N4/8/6PP/4K3",
       [](ModernWeights& w) {
         w.material[1] = {300, 200};
       },
       204},
      // A black knight on d5 reads d4's entry (35), against White: -(24 + 23 * 48) / 24 =
      // -47. The kings read the same entry (e1, 60) and cancel.
      {"4k3/6pp/8/3n4/8/8/8/4K3",
       [](ModernWeights& w) {
         w.squares[1][35] = {24, 48};
         w.squares[5][60] = {50, 50};
       },
       -47},
      // P = 0: a3 doubled (a2 behind it), both isolated, a3 passed one step: -20 - 2 * 15
      // + 40 = -10; the black king e8 (entry 60) -30, the white one on e2 none. Black's
      // g7 and h7 stand side by side on their home squares.
      {"4k3/6pp/8/8/8/P7/P3K3/8",
       [](ModernWeights& w) {
         w.doubled = {-10, -20};
         w.isolated = {-5, -15};
         w.passed[1] = {7, 40};
         w.squares[5][60] = {0, 30};
       },
       -40},
      // P = 0: a2 guards b3, one step up; nothing guards a2, nor stands beside it.
      {"4k3/8/8/8/8/1P6/P3K3/8",
       [](ModernWeights& w) {
         w.connected[0] = {0, 1000};
         w.connected[1] = {0, 30};
       },
       30},
      // P = 0: c4 and d4 side by side, two steps up, each counts; h2 stands alone.
      {"4k3/8/8/8/2PP4/8/4K2P/8",
       [](ModernWeights& w) {
         w.connected[0] = {0, 1000};
         w.connected[2] = {0, 7};
       },
       14},
      // P = 3: the knight a1 reaches b3 and c2, E +12; Black's rook on an open file,
      // M and E -24: (-72 - 21 * 12) / 24 = -13.5, truncated.
      {"r3k3/6pp/8/8/8/8/8/N3K3",
       [](ModernWeights& w) {
         w.knightMobility[2] = {0, 12};
         w.rookOpenFile = {24, 24};
       },
       -13},
  };
  const ModernWeights kept = modernWeights;
  searchStyle = SEARCH_MODERN;
  for (const Case& c : cases) {
    // Scored first with the engine's weights: the pawn and evaluation caches must
    // forget that score.
    modernWeights = kept;
    setUpPlacement(c.placement);
    evaluate();
    std::memset(&modernWeights, 0, sizeof modernWeights);
    c.set(modernWeights);
    clearPawnCache();
    clearEvalCache();
    EXPECT_EQ(evaluate(), c.expected) << c.placement;
  }
  modernWeights = kept;
  clearPawnCache();
  clearEvalCache();
  searchStyle = SEARCH_CLASSIC;
}

TEST(EvaluateTest, FianchettoIsNotSymmetric) {
  // Mirrors of the wing cases. Writing S for the case's score, k for its king term
  // with the deduction and k' for the mirrored king's term, the mirror scores
  // -(S - k) + k'.
  struct Pair {
    const char* placement;
    int mirroredScore;
  };
  const Pair pairs[] = {
      // S = -1429, k = -14; the black g8 king has no White g6 to meet: K = 30-37 = -7,
      // k' = -(1720*-7/3100) = +3: 1415 + 3 = 1418.
      {"q3r1k1/3n4/8/8/8/8/5PPP/6K1", 1418},
      // S = -69, k = +28; White's b1 king has no b3 pawn: K = 30-57 = -27,
      // k' = 1900*-27/3100 = -16: 97 - 16 = 81.
      {"1k4qq/p1p5/1P6/8/8/8/8/3K2QQ", 81},
      // S = -56, k = +28; White's g1 king has no g-pawn: K = -27, k' = -16: 84 - 16 = 68.
      {"qq4k1/5p1p/6P1/8/8/8/8/QQ2K3", 68},
      // S = -359, k = +4 with no deduction; White's h1 king has its g2 pawn and no
      // bishop: K = 30-37-20 = -27, k' = 1800*-27/3100 = -15: 363 - 15 = 348.
      {"qq5k/5ppp/8/8/8/8/3K4/QQ6", 348},
  };
  for (const Pair& p : pairs) {
    setUpPlacement(mirrored(p.placement));
    EXPECT_EQ(evaluate(), p.mirroredScore) << p.placement;
  }
}

TEST(EvaluateTest, PairBonusStaysInsideItsTable) {
  const int expected[9] = {20, 20, 20, 20, 20, 18, 12, 8, 0};
  for (int n = 0; n <= 8; n++) EXPECT_EQ(pairBonusFor(n), expected[n]) << n;
  for (int n : {9, 10, 16, 255}) EXPECT_EQ(pairBonusFor(n), 0) << n;
}

TEST(EvaluateTest, CountsEveryCallPastThirtyTwoBits) {
  setUpPlacement("4k3/8/8/8/8/8/8/4K3");
  nodeCount = 10;
  evalCount = 20;
  evaluate();
  evaluate();
  EXPECT_EQ(nodeCount, 12u);
  EXPECT_EQ(evalCount, 22u);
  nodeCount = 0xFFFFFFFFu;
  evalCount = 0xFFFFFFFFu;
  evaluate();
  EXPECT_EQ(nodeCount, 1ull << 32);
  EXPECT_EQ(evalCount, 1ull << 32);
}

TEST(EvaluateTest, LeavesThePositionUntouched) {
  setUpPlacement("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R");
  static Position before;
  std::memcpy(&before, &pos, sizeof(Position));
  int first = evaluate();
  EXPECT_EQ(std::memcmp(&before, &pos, sizeof(Position)), 0);
  EXPECT_EQ(evaluate(), first);
}

}  // namespace

// Edit mode's words for a placement: setboard refuses boards no game can reach,
// edit mode takes them.
std::string editWords(const std::string& placement) {
  std::string white, black;
  int square = 0;
  for (char c : placement) {
    if (c >= '1' && c <= '8') {
      square += c - '0';
    } else if (c != '/') {
      std::string word = {char(std::toupper(c)), char('a' + square % 8), char('8' - square / 8)};
      (std::isupper(c) ? white : black) += word + "\n";
      square++;
    }
  }
  return "edit\n#\n" + white + "c\n" + black + ".\n";
}

// The same hand-worked scores, typed as a user would: setboard (edit mode for the
// boards with more than eight pawns a side), then eval.
TEST(EvaluateTest, EvalCommandPrintsTheHandWorkedScores) {
  std::string input = "xboard\n", expected;
  for (const EvalCase& c : evalCases) {
    std::string placement = c.placement;
    bool ninePawns = std::count(placement.begin(), placement.end(), 'P') > 8 ||
                     std::count(placement.begin(), placement.end(), 'p') > 8;
    if (ninePawns)
      input += editWords(placement) + "eval\n";
    else
      input += "setboard " + placement + " w - - 0 1\neval\n";
    expected += "score = " + std::to_string(c.expected) + "\n";
  }
  RunResult run = runTarvelInput(input + "quit\n");
  std::string scores;
  for (const std::string& line : splitLines(run.out))
    if (line.rfind("score = ", 0) == 0 || line.rfind("Error", 0) == 0) scores += line + "\n";
  EXPECT_EQ(scores, expected);
}
