// Static exchange evaluation on hand-worked positions: each value is the minimax of
// the swap list written beside the case, the side to move first.
#include <gtest/gtest.h>

#include <string>

#include "position/movegen.h"
#include "position/position.h"
#include "search/staticexchange.h"
#include "support/board_setup.h"

namespace {

int square(const char* name) { return (7 - (name[1] - '1')) * 8 + (name[0] - 'a'); }

// The generated move from -> to (a queen when it promotes), 0 when there is none.
Move findMove(int side, const char* from, const char* to) {
  MoveList list = {};
  generateCaptures(1, side, list);
  generateQuiets(list, side);
  for (int i = 0; i < list.count; i++) {
    Move m = list.entries[i].move;
    if (moveFrom(m) == square(from) && moveTo(m) == square(to) &&
        (movePromotion(m) == 0 || movePromotion(m) == QUEEN))
      return m;
  }
  return 0;
}

struct Case {
  const char* what;
  const char* fen;
  const char* from;
  const char* to;
  int value;
};

const Case cases[] = {
    {"QxP defended by a pawn: QxP PxQ", "4k3/8/4p3/3p4/8/8/3Q4/4K3 w - -", "d2", "d5", 100 - 900},
    {"RxP undefended", "4k3/8/8/3p4/8/8/3R4/4K3 w - -", "d2", "d5", 100},
    {"the side to move may be Black: QxP PxQ", "4k3/3q4/8/8/3P4/2P5/8/4K3 b - -", "d7", "d4",
     100 - 900},
    // RxP NxR, and White stops: RxN would lose the second rook to RxR.
    {"White does not make the losing recapture", "3r2k1/8/5n2/3p4/8/8/3R4/3RK3 w - -", "d2", "d5",
     100 - 500},
    // RxP, and Black stops: QxR RxQ would lose the queen.
    {"Black does not make the losing recapture", "3q2k1/8/8/3p4/8/8/3R4/3RK3 w - -", "d2", "d5",
     100},
    // RxP RxR QxR: the queen joins through the rook's square.
    {"x-ray: queen behind the rook", "4r1k1/8/8/4p3/8/8/4R3/4Q1K1 w - -", "e2", "e5", 100},
    {"no x-ray for a bishop behind the rook", "4r1k1/8/8/4p3/8/8/4R3/4B1K1 w - -", "e2", "e5",
     100 - 500},
    {"x-ray: the defender's rooks doubled", "3r2k1/3r4/8/3p4/8/8/8/3RK3 w - -", "d1", "d5",
     100 - 500},
    // BxP PxB QxP: the queen behind the bishop.
    {"x-ray: queen behind the bishop", "6k1/8/4p3/3p4/8/1B6/Q7/4K3 w - -", "b3", "d5",
     100 - 330 + 100},
    // PxP PxP, and no more: even.
    {"en passant onto a defended square", "4k3/2p5/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", 0},
    // PxP RxP RxR: the rook on d1 sees d6 once the taken pawn has left d5.
    {"en passant uncovers a rook behind the taken pawn", "3r2k1/8/8/3pP3/8/8/8/3RK3 w - d6", "e5",
     "d6", 100},
    {"capture that promotes, undefended", "1r4k1/P7/8/8/8/8/8/4K3 w - -", "a7", "b8", 500 + 800},
    // P=Q RxQ: the new queen is lost for the pawn.
    {"promotion into the rook's reach", "r5k1/1P6/8/8/8/8/8/4K3 w - -", "b7", "b8", 800 - 900},
    // RxP, and the king may not take back: Rc1 guards c6 through c2.
    {"the king does not take a defended piece", "8/3k4/2p5/8/8/8/2R5/2R1K3 w - -", "c2", "c6", 100},
    {"the king's capture into a defended square", "4k3/8/8/8/8/2q5/3p4/4K3 w - -", "e1", "d2",
     100 - 2000},
    {"quiet knight move onto a pawn's square", "4k3/8/4p3/8/8/2N5/8/4K3 w - -", "c3", "d5", -320},
    // Nd5 NxN PxN: the pawn on e4 defends d5; the trade is even.
    {"quiet knight move onto a defended square", "4k3/8/5n2/8/4P3/2N5/8/4K3 w - -", "c3", "d5", 0},
};

// The threshold form agrees with the value on both sides of it, through its early
// answers too (a free capture short of the threshold, a loss of the mover above it).
TEST(StaticExchange, HandWorkedExchanges) {
  for (const Case& c : cases) {
    int side = setupFen(c.fen);
    Move m = findMove(side, c.from, c.to);
    ASSERT_NE(m, 0u) << c.what;
    EXPECT_EQ(exchangeValue(m), c.value) << c.what;
    EXPECT_TRUE(seeAtLeast(m, c.value)) << c.what;
    EXPECT_FALSE(seeAtLeast(m, c.value + 1)) << c.what;
    EXPECT_TRUE(seeAtLeast(m, c.value - 1000)) << c.what;
  }
}

}  // namespace
