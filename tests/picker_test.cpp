// Move picker: the order of the stages, the capture selection, killers, isMoveValid.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "position/movetext.h"
#include "position/position.h"
#include "position/types.h"
#include "search/alphabeta.h"
#include "search/history.h"
#include "search/picker.h"
#include "support/board_setup.h"

namespace {

int square(const char* name) { return (7 - (name[1] - '1')) * 8 + (name[0] - 'a'); }

Move mv(const char* from, const char* to, int piece, int captured = 0, int promotion = 0) {
  return makeMoveWord(square(from), square(to), piece, captured, promotion);
}

std::string text(Move m) {
  char buffer[8] = {0};
  moveText(m, buffer);
  return buffer;
}

// Every call of pickNextMove until the node is done: the move, or "-" for a false.
std::vector<std::string> drainNode(int ply, int side) {
  std::vector<std::string> out;
  pos.pickerState[ply] = PICK_HASH_MOVE;
  while (pos.pickerState[ply] != PICK_DONE && out.size() < 200) {
    if (pickNextMove(ply, side)) {
      const MoveList& list = pos.moveLists[ply];
      out.push_back(text(list.entries[list.current].move));
    } else {
      out.push_back("-");
    }
  }
  return out;
}

TEST(Picker, HandsOutEachStageInOrder) {
  // White: Ke1 Rh1 Nc3 Bh3 Pe4; Black: Ke8 Ba4 Pd5 Nf5.
  // Captures in generation order: Nxa4 +10, Nxd5 -220, Bxf5 -10, exf5 +220, exd5 0.
  setupFen("4k3/8/8/3p1n2/b3P3/2N4B/8/4K2R");
  const int ply = 2;
  pos.hashMoves[ply].move = mv("c3", "b5", KNIGHT);
  pvTable[1][ply - 1].move = mv("e4", "d5", PAWN, PAWN);  // a pawn capture: never valid
  pos.killers[ply] = {mv("h1", "g1", ROOK), 0, mv("b1", "d2", KNIGHT), 0};  // b1 is empty
  std::vector<std::string> expected = {
      "c3b5",                       // hash move
      "-",                          // principal-variation move refused
      "e4f5", "c3a4", "e4d5", "-",  // captures down to the even one; -10 and -220 wait
      "h1g1",                       // first killer
      "-",                          // second killer refused
      "c3d5", "h3f5", "e4d5",       // losing and even captures
      "e1g1",                       // castling first among the quiet moves
      "c3d1", "c3b1", "c3e2", "c3a2", "c3b5", "h3g4", "h3f1", "h3g2", "h1g1",
      "h1f1", "h1h2", "e4e5", "e1f1", "e1d1", "e1f2", "e1e2", "e1d2", "-"};
  EXPECT_EQ(drainNode(ply, WHITE), expected);
  EXPECT_FALSE(pickNextMove(ply, WHITE));
}

TEST(Picker, PawnCaptureHashMoveComesWithTheCapturesEqualScoresInListOrder) {
  // Black: Ke8 Nc6 Pe5; White: Kh1 Nd4 Nf4. Captures: Nxd4 0, exf4 +220, exd4 +220.
  setupFen("4k3/8/2n5/4p3/3N1N2/8/8/7K");
  const int ply = 3;
  pos.hashMoves[ply].move = mv("e5", "d4", PAWN, KNIGHT);
  pvTable[1][ply - 1].move = 0;
  pos.killers[ply] = {0, 0, 0, 0};
  std::vector<std::string> out = drainNode(ply, BLACK);
  std::vector<std::string> head(out.begin(), out.begin() + 8);
  EXPECT_EQ(head, (std::vector<std::string>{"-", "-", "e5f4", "e5d4", "c6d4", "-", "-", "-"}));
}

TEST(Picker, RefusedKillerGeneratesNothing) {
  setupFen("4k3/8/8/8/8/8/8/R3K3");
  const int ply = 4;
  pos.moveLists[ply].count = 17;
  pos.moveLists[ply].current = 5;
  pos.killers[ply] = {mv("d4", "d5", ROOK), 0, 0, 0};  // the rook is on a1, not d4
  pos.pickerState[ply] = PICK_FIRST_KILLER;
  EXPECT_FALSE(pickNextMove(ply, WHITE));
  EXPECT_EQ(pos.pickerState[ply], PICK_SECOND_KILLER);
  EXPECT_EQ(pos.moveLists[ply].count, 17);
  EXPECT_EQ(pos.moveLists[ply].current, 5);
  pos.hashMoves[ply].move = 0;  // an empty slot
  pos.pickerState[ply] = PICK_HASH_MOVE;
  EXPECT_FALSE(pickNextMove(ply, WHITE));
  EXPECT_EQ(pos.moveLists[ply].count, 17);
}

TEST(Picker, NodeWithoutMovesEndsDone) {
  // A side without pieces: every stage comes up empty, the last one ends the node.
  setupFen("8/8/8/8/8/8/8/7K");
  EXPECT_EQ(drainNode(5, BLACK), (std::vector<std::string>{"-", "-", "-", "-", "-", "-"}));
}

TEST(Picker, CutoffsCountAndReplaceKillers) {
  const int ply = 6;
  const Move a = mv("g1", "f3", KNIGHT), b = mv("b1", "c3", KNIGHT), c = mv("e2", "e4", PAWN);
  pos.killers[ply] = {a, 0, b, 0};
  MoveList& list = pos.moveLists[ply];
  list.count = 1;
  list.current = 0;
  list.entries[0].move = c;
  // Cut-offs by the hash move, the principal-variation move and captures change nothing.
  for (int state : {PICK_PV_MOVE, PICK_GENERATE_CAPTURES, PICK_NEXT_CAPTURE, PICK_FIRST_KILLER}) {
    pos.pickerState[ply] = state;
    recordCutoff(ply);
  }
  EXPECT_EQ(pos.killers[ply].move1, a);
  EXPECT_EQ(pos.killers[ply].move2, b);
  pos.pickerState[ply] = PICK_SECOND_KILLER;  // the first killer has cut off
  for (int i = 0; i < 3; i++) recordCutoff(ply);
  pos.pickerState[ply] = PICK_GENERATE_ALL;  // the second killer has cut off
  recordCutoff(ply);
  EXPECT_EQ(pos.killers[ply].count1, 3);
  EXPECT_EQ(pos.killers[ply].count2, 1);
  pos.pickerState[ply] = PICK_NEXT_OF_ALL;
  recordCutoff(ply);
  EXPECT_EQ(pos.killers[ply].move1, a);
  EXPECT_EQ(pos.killers[ply].move2, c);
  EXPECT_EQ(pos.killers[ply].count2, 0);
  // 3 against 0 still replaces move2; equal counts replace move1.
  pos.killers[ply] = {a, 2, b, 2};
  recordCutoff(ply);
  EXPECT_EQ(pos.killers[ply].move1, c);
  EXPECT_EQ(pos.killers[ply].count1, 0);
  EXPECT_EQ(pos.killers[ply].move2, b);
}

// Modern hands out the captures that lose after the quiet moves, worst last, each
// entry carrying its exchange value, though the hash move and the killer have
// overwritten the list the capture stage worked out those values in.
TEST(Picker, ModernLosingCapturesComeLastWithTheirExchange) {
  // White: Ke1 Qd1 Nc3; Black: Ke8 Pd5 Pe6.
  // Nxd5 exd5 Qxd5: +100 -320 +100, Black takes back: -120.
  // Qxd5 exd5 Nxd5: +100 -900 +100, Black takes back: -700.
  setupFen("4k3/8/4p3/3p4/8/2N5/8/3QK3");
  const int ply = 2;
  searchStyle = SEARCH_MODERN;
  clearHistory();
  pos.searchPath.entries[1].move = 0;
  pos.hashMoves[ply].move = mv("e1", "f1", KING);
  pvTable[1][ply - 1].move = 0;
  pos.killers[ply] = {mv("e1", "d2", KING), 0, 0, 0};
  std::vector<std::pair<std::string, int>> losing;
  pos.pickerState[ply] = PICK_HASH_MOVE;
  while (pos.pickerState[ply] != PICK_DONE) {
    int stage = pos.pickerState[ply];
    if (!pickNextMove(ply, WHITE)) continue;
    const ScoredMove& entry = pos.moveLists[ply].entries[pos.moveLists[ply].current];
    if (moveCaptured(entry.move) != NO_PIECE) {
      EXPECT_EQ(stage, PICK_NEXT_OF_ALL) << text(entry.move);
      losing.push_back({text(entry.move), losingCaptureExchange(entry)});
    }
  }
  searchStyle = SEARCH_CLASSIC;
  std::vector<std::pair<std::string, int>> expected = {{"c3d5", -120}, {"d1d5", -700}};
  EXPECT_EQ(losing, expected);
}

struct ValidityCase {
  const char* what;
  Move move;
  int side;
  bool valid;
};

TEST(MoveValidity, EveryKindOfMove) {
  // White: Ra1 Qd1 Ke1 Ng1 Rh1, Pa2 Pe2 Pf2 Ph2, Bc4, Pe5, Pb7. Black: Ke8, Pd5, Rh4, Nf3.
  setupFen("4k3/1P6/8/3pP3/2B4r/5n2/P3PP1P/R2QK1NR");
  const Move e5d6ep = mv("e5", "d6", PAWN, PAWN) | EP_FLAG;
  const ValidityCase cases[] = {
      {"pawn single step", mv("a2", "a3", PAWN), WHITE, true},
      {"pawn double step", mv("a2", "a4", PAWN), WHITE, true},
      {"pawn double step, e3 free", mv("e2", "e4", PAWN), WHITE, true},
      {"pawn step onto a piece", mv("f2", "f3", PAWN), WHITE, false},
      {"pawn double step over a piece", mv("f2", "f4", PAWN), WHITE, false},
      {"pawn double step onto a piece", mv("h2", "h4", PAWN), WHITE, false},
      {"pawn step, h3 free", mv("h2", "h3", PAWN), WHITE, true},
      {"pawn capture, though possible", mv("e2", "f3", PAWN, KNIGHT), WHITE, false},
      {"en passant", e5d6ep, WHITE, false},
      {"promotion", mv("b7", "b8", PAWN, 0, QUEEN), WHITE, true},
      {"under-promotion", mv("b7", "b8", PAWN, 0, KNIGHT), WHITE, true},
      {"pawn onto the last rank without promotion", mv("b7", "b8", PAWN), WHITE, false},
      {"promotion in mid-board", mv("a2", "a3", PAWN, 0, QUEEN), WHITE, false},
      {"black pawn step", mv("d5", "d4", PAWN), BLACK, true},
      {"black pawn step with white's side", mv("d5", "d4", PAWN), WHITE, false},
      {"bishop capture", mv("c4", "d5", BISHOP, PAWN), WHITE, true},
      {"bishop capture naming another victim", mv("c4", "d5", BISHOP, KNIGHT), WHITE, false},
      {"bishop capture named as quiet", mv("c4", "d5", BISHOP), WHITE, false},
      {"bishop slide", mv("c4", "a6", BISHOP), WHITE, true},
      {"bishop slide through a piece", mv("c4", "e6", BISHOP), WHITE, false},
      {"bishop off its lines", mv("c4", "c5", BISHOP), WHITE, false},
      {"knight capture", mv("g1", "f3", KNIGHT, KNIGHT), WHITE, true},
      {"knight step", mv("g1", "h3", KNIGHT), WHITE, true},
      {"knight onto its own pawn", mv("g1", "e2", KNIGHT), WHITE, false},
      {"knight capture of an empty square", mv("g1", "h3", KNIGHT, KNIGHT), WHITE, false},
      {"knight that is not there", mv("c1", "d3", KNIGHT), WHITE, false},
      {"bishop named as knight", mv("c4", "b6", KNIGHT), WHITE, false},
      {"white bishop moved by black", mv("c4", "b5", BISHOP), BLACK, false},
      {"queen capture up the file", mv("d1", "d5", QUEEN, PAWN), WHITE, true},
      {"queen diagonal", mv("d1", "a4", QUEEN), WHITE, true},
      {"queen through its own pawn", mv("d1", "h5", QUEEN), WHITE, false},
      {"rook along the rank", mv("a1", "c1", ROOK), WHITE, true},
      {"rook onto its own queen", mv("a1", "d1", ROOK), WHITE, false},
      {"king step", mv("e1", "d2", KING), WHITE, true},
      {"king two ranks", mv("e1", "e3", KING), WHITE, false},
      {"black rook capture", mv("h4", "h2", ROOK, PAWN), BLACK, true},
      {"black rook capture named as quiet", mv("h4", "h2", ROOK), BLACK, false},
      {"black knight step", mv("f3", "d2", KNIGHT), BLACK, true},
      {"capture of the king", mv("f3", "e1", KNIGHT, KING), BLACK, false},
      {"black king step", mv("e8", "d7", KING), BLACK, true},
      {"empty move", 0, WHITE, false},
      {"moving type 7", mv("c4", "b5", 7), WHITE, false},
      {"captured type read as negative", mv("c4", "d5", BISHOP, 0xF), WHITE, false},
      {"bits above the promotion field", mv("c4", "b5", BISHOP) | (1u << 27), WHITE, false},
      {"castling flag on a knight move", mv("g1", "h3", KNIGHT) | CASTLE_FLAG, WHITE, false},
  };
  for (const ValidityCase& c : cases) EXPECT_EQ(isMoveValid(c.move, c.side), c.valid) << c.what;
}

TEST(MoveValidity, CastlingOnlyUnderTheGeneratorsConditions) {
  struct Case {
    const char* placement;
    int castleLost;
    Move move;
    int side;
    bool valid;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_KING_SIDE, WHITE, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_KING_SIDE, BLACK, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_QUEEN_SIDE, BLACK, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_KING_SIDE, BLACK, false},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_QUEEN_SIDE, WHITE, false},
      // Each right on its own.
      {"r3k2r/8/8/8/8/8/8/R3K2R", 1, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 1, WHITE_CASTLE_QUEEN_SIDE, WHITE, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 2, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 4, BLACK_CASTLE_KING_SIDE, BLACK, false},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 8, BLACK_CASTLE_QUEEN_SIDE, BLACK, false},
      {"r3k2r/8/8/8/8/8/8/R3K2R", 8, BLACK_CASTLE_KING_SIDE, BLACK, true},
      // Rights kept on a hand-made board, but no rook in the corner.
      {"r3k2r/8/8/8/8/8/8/R3K3", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/R3K2N", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/4K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"4k2r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_QUEEN_SIDE, BLACK, false},
      {"r3k2R/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_KING_SIDE, BLACK, false},
      // No king at home, or a king that moves two files elsewhere.
      {"r4k1r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_KING_SIDE, BLACK, false},
      {"r3k2r/8/8/8/8/8/8/5K2", 0, mv("f1", "h1", KING), WHITE, false},
      {"r3k2r/8/8/8/8/8/8/5K2", 0, mv("f1", "h1", KING) | CASTLE_FLAG, WHITE, false},
      // Squares between king and rook.
      {"r3k2r/8/8/8/8/8/8/R3KB1R", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/R3K1NR", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/RN2K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/8/R2QK2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"rn2k2r/8/8/8/8/8/8/R3K2R", 0, BLACK_CASTLE_QUEEN_SIDE, BLACK, false},
      // Attacked squares: f1; g1 and c1 by a bishop; b1 does not matter; d1; e1 in check.
      {"r3k2r/8/8/8/8/8/5r2/R3K2R", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/8/5r2/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, true},
      {"r3k2r/8/8/8/8/4b3/8/R3K2R", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/4b3/8/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"1r2k2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, true},
      {"r2rk2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"r2rk2r/8/8/8/8/8/8/R3K2R", 0, WHITE_CASTLE_KING_SIDE, WHITE, true},
      {"r3k2r/8/8/8/8/3n4/8/R3K2R", 0, WHITE_CASTLE_KING_SIDE, WHITE, false},
      {"r3k2r/8/8/8/8/3n4/8/R3K2R", 0, WHITE_CASTLE_QUEEN_SIDE, WHITE, false},
      {"r3k2r/8/B7/8/8/8/8/R3K2R", 0, BLACK_CASTLE_QUEEN_SIDE, BLACK, false},
      {"r3k2r/8/B7/8/8/8/8/R3K2R", 0, BLACK_CASTLE_KING_SIDE, BLACK, true},
      {"r3k2r/8/8/8/8/8/8/R3K1R1", 0, BLACK_CASTLE_KING_SIDE, BLACK, false},
  };
  for (const Case& c : cases) {
    setupFen(c.placement);
    pos.castleLost = uint8_t(c.castleLost);
    EXPECT_EQ(isMoveValid(c.move, c.side), c.valid)
        << c.placement << " lost " << c.castleLost << " move " << std::hex << c.move;
  }
}

}  // namespace
