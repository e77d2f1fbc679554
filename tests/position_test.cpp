// Board record, attack tables, generators, make/unmake and keys.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/movetext.h"
#include "position/perft.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/board_setup.h"
#include "support/perft_table.h"

namespace {

// The rank letters run from rank 8 down to rank 1, so the first character of the record lands on
// square 0, a8.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Squares count from a8 = 0 along the rows to h1 = 63, so the rank is turned round: "e4" gives 4 +
// 8 * ('8' - '4') = 36. There is no range check, so the name must be a file a-h followed by a rank
// 1-8.
int sq(const char* name) { return (name[0] - 'a') + 8 * ('8' - name[1]); }

std::string text(Move m) {
  // The longest text is five characters, as in "b7a8q", so eight bytes leave room for the ending
  // zero.
  char buffer[8] = {0};
  moveTextWithPromotion(m, buffer);
  return buffer;
}

std::string listText(const MoveList& list) {
  std::string all;
  // The separator goes in front of every entry but the first. An empty list therefore gives "",
  // which the cases without captures compare against.
  for (int i = 0; i < list.count; i++) all += (i ? " " : "") + text(list.entries[i].move);
  return all;
}

Bitboard setOf(std::initializer_list<const char*> squares) {
  Bitboard b = 0;
  // The 1 is widened to a Bitboard before the shift, since a plain int could not reach squares
  // above 31. A square named twice still sets one bit.
  for (const char* s : squares) b |= Bitboard(1) << sq(s);
  return b;
}

}  // namespace

TEST(SquareMaps, FollowTheirRules) {
  // The inverse undoes the map: map90 sends square 7 to 0, so the inverse holds 7 at index 0.
  static constexpr squaremaps::SquareMap map90Inverse = squaremaps::inverse(map90);
  // One row per map, in the order of the pointers below, holding just its first eight entries. For
  // both diagonal directions the rows fit together as map = shift + index: on square 4 of the A1H8
  // set, shift 10 + index 4 = 14. The A1H8 shifts 0, 1, 3, 6 are running sums of the diagonal
  // lengths 1, 2, 3.
  const int expected[][8] = {{56, 48, 40, 32, 24, 16, 8, 0}, {7, 15, 23, 31, 39, 47, 55, 63},
                             {1, 2, 3, 4, 5, 6, 7, 8},       {0, 1, 3, 6, 10, 15, 21, 28},
                             {0, 1, 2, 3, 4, 5, 6, 7},       {0, 2, 5, 9, 14, 20, 27, 35},
                             {0, 8, 1, 16, 9, 2, 24, 17},    {8, 7, 6, 5, 4, 3, 2, 1},
                             {28, 21, 15, 10, 6, 3, 1, 0},   {0, 0, 0, 0, 0, 0, 0, 0},
                             {28, 21, 15, 10, 6, 3, 1, 0},   {7, 6, 15, 5, 14, 23, 4, 13}};
  // Adding a map means adding its row of expected values at the same place and raising the literal
  // 12 in the loop.
  const squaremaps::SquareMap* maps[] = {
      &map90,     &map90Inverse,   &diagLengthA1H8, &diagShiftA1H8, &diagIndexA1H8, &mapA1H8,
      &unmapA1H8, &diagLengthA8H1, &diagShiftA8H1,  &diagIndexA8H1, &mapA8H1,       &unmapA8H1};
  for (int m = 0; m < 12; m++)
    for (int s = 0; s < 8; s++) EXPECT_EQ((*maps[m])[s], expected[m][s]) << "map " << m;
}

TEST(BitScan, Order) {
  fillSquareBits();
  // bitScan is neither a lowest-bit nor a highest-bit scan. It takes the upper 32 bits if any are
  // set there, then the lower 16 bits of that half if any are set, and returns the highest square
  // of that group. Here the upper half has only squares 48-63, hence 63, while the full board
  // below stops in the group 32-47 and gives 47.
  EXPECT_EQ(bitScan(0xFFFF00000000FFFFull), 63);
  EXPECT_EQ(bitScan((1ull << 8) | (1ull << 16)), 8);
  EXPECT_EQ(bitScan(~0ull), 47);
  EXPECT_EQ(bitScan(1), 0);
  // Emptying a full board visits rank 3, 4, then 1, 2, then 7, 8, then 5, 6.
  std::vector<int> order;
  // The xor clears the scanned bit because that bit is known to be set; on a clear bit it would
  // add the square and the loop would not end.
  for (Bitboard b = ~0ull; b; b ^= squareBit[bitScan(b)]) order.push_back(bitScan(b));
  ASSERT_EQ(order.size(), 64u);
  // Every sixteenth visit starts a new group at its highest square: 47, 63, 15, 31. The last visit
  // is 16, the lowest square of the last group.
  EXPECT_EQ(order[0], 47);
  EXPECT_EQ(order[16], 63);
  EXPECT_EQ(order[32], 15);
  EXPECT_EQ(order[48], 31);
  EXPECT_EQ(order[63], 16);
}

// The fast bit forms against plain loops, over sparse and dense sets.
TEST(BitScan, FastFormsMatchPlainLoops) {
  fillSquareBits();
  // The fixed seed gives the same 20000 sets on each run, so a failure can be reproduced from the
  // printed set.
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; i++) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    Bitboard b = seed;
    if (i % 3 == 1) b &= seed >> 17;  // sparser
    if (i % 3 == 2) b &= (seed >> 9) & (seed >> 23);
    // The plain loops below stop only at a set bit, so an empty set would drive their shift counts
    // out of range. popCount of zero is checked separately after the loop.
    if (!b) continue;
    // The slow form of bitScan's rule: choose the half, then the 16-square group, then walk down.
    // With squares 8 and 40 set, the base is 32, the lower group of that half is not empty, and
    // the walk goes from 47 down to 40.
    int groupBase = uint32_t(b >> 32) ? 32 : 0;
    uint32_t half = uint32_t(b >> groupBase);
    if (!(half & 0xFFFF)) groupBase += 16;
    int expected = groupBase + 15;
    while (!(b >> expected & 1)) expected--;
    int lowest = 0, highest = 63, count = 0;
    while (!(b >> lowest & 1)) lowest++;
    while (!(b >> highest & 1)) highest--;
    for (int k = 0; k < 64; k++) count += int(b >> k & 1);
    ASSERT_EQ(bitScan(b), expected) << std::hex << b;
    ASSERT_EQ(lowestSquare(b), lowest) << std::hex << b;
    ASSERT_EQ(highestSquare(b), highest) << std::hex << b;
    ASSERT_EQ(popCount(b), count) << std::hex << b;
    // The square passed in is one that the set contains, so this compares removal of a member and
    // says nothing about removing an absent square.
    ASSERT_EQ(withoutSquare(b, expected), b & ~squareBit[expected]);
  }
  EXPECT_EQ(popCount(0), 0);
  EXPECT_EQ(popCount(~0ull), 64);
}

TEST(AttackTables, Lookups) {
  setupFen(START);
  // Square 0 is a8, a corner, so only two of the knight's eight jumps stay on the board. A table
  // that wrapped round the edge would show extra squares here.
  EXPECT_EQ(pos.knightAttacks[0], setOf({"c7", "b6"}));
  EXPECT_EQ(__builtin_popcountll(pos.knightAttacks[sq("e4")]), 8);
  EXPECT_EQ(pos.kingAttacks[63], setOf({"g2", "h2", "g1"}));
  EXPECT_EQ(pos.whitePawnAttacks[sq("a2")], setOf({"b3"}));
  EXPECT_EQ(pos.blackPawnAttacks[sq("h7")], setOf({"g6"}));
  // Slider look-ups include the first occupied square whatever its colour: b2 and d2 hold White's
  // own pawns. Code that wants moves has to remove own pieces itself.
  EXPECT_EQ(bishopAttacks(sq("c1")), setOf({"b2", "d2"}));
  // Square 9 is b7, and a step of -1 goes towards the a-file. The ray leaves out its own square
  // and ends at a7 instead of running on to h8.
  EXPECT_EQ(pos.rays[rayIndex(-1)][9], setOf({"a7"}));
  // 24 + 7 is 31, which is h5 on the far side of the board, so a ray starting on the a-file in
  // this direction must be empty.
  EXPECT_EQ(pos.rays[rayIndex(7)][sq("a5")], 0u);
  EXPECT_EQ(pos.rays[rayIndex(-8)][sq("d8")], 0u);
  // The table gives the single step that leads from the first square towards the second: e1 to e8
  // is -8, a8 to h1 is 9. Squares that share no line, such as a8 and c7, give 0, and so does a
  // square paired with itself.
  EXPECT_EQ(pos.direction[60][4], -8);
  EXPECT_EQ(pos.direction[0][63], 9);
  EXPECT_EQ(pos.direction[56][7], -7);
  EXPECT_EQ(pos.direction[0][10], 0);
  EXPECT_EQ(pos.direction[27][27], 0);

  setupFen("8/8/8/8/8/8/8/B6k w - -");
  EXPECT_EQ(bishopAttacks(sq("a1")), setOf({"b2", "c3", "d4", "e5", "f6", "g7", "h8"}));
  setupFen("8/8/8/8/8/8/8/2B4k w - -");
  EXPECT_EQ(bishopAttacks(sq("c1")), setOf({"b2", "a3", "d2", "e3", "f4", "g5", "h6"}));
  setupFen("8/8/8/8/8/8/8/R6k w - -");
  EXPECT_EQ(__builtin_popcountll(rookAttacks(sq("a1"))), 14);  // the king on h1 included
  setupFen("8/8/8/8/p7/8/8/R7 w - -");
  // The pawn on a4 is reached and a5 behind it is not. The mask leaves the first rank out of the
  // comparison.
  EXPECT_EQ(rookAttacks(sq("a1")) & setOf({"a2", "a3", "a4", "a5"}), setOf({"a2", "a3", "a4"}));
}

TEST(Position, InitialDerivedFields) {
  setupFen(START);
  EXPECT_EQ(pos.occupied, 0xFFFF00000000FFFFull);
  EXPECT_EQ(pos.emptySquares, 0x0000FFFFFFFF0000ull);
  EXPECT_EQ(pos.whitePieces, 0xFFFF000000000000ull);
  EXPECT_EQ(pos.blackPieces, 0x000000000000FFFFull);
  // The turned board keeps a file in each byte. Every file has pieces on ranks 8, 7, 2 and 1,
  // which fill bits 0, 1, 6 and 7, and that is 0xC3 eight times.
  EXPECT_EQ(pos.occupied90, 0xC3C3C3C3C3C3C3C3ull);
  EXPECT_EQ(pos.occupiedA1H8, 0xECC61C3C3C386337ull);
  EXPECT_EQ(pos.occupiedA8H1, 0xFB31861C38618CDFull);
  // The king is left out of the material: 8 * 100 + 2 * 320 + 2 * 330 + 2 * 500 + 900 = 4000. It
  // is left out of the counts below too, so 8 pawns and 7 other pieces make 15.
  EXPECT_EQ(pos.whiteMaterial, 4000);
  EXPECT_EQ(pos.blackMaterial, 4000);
  EXPECT_EQ(pos.whitePawnCount, 8);
  EXPECT_EQ(pos.whiteNonPawns, 7);
  EXPECT_EQ(pos.whitePieceCount, 15);
  EXPECT_EQ(pos.blackPieceCount, 15);
  EXPECT_EQ(pos.whiteKingSquare, 60);
  EXPECT_EQ(pos.blackKingSquare, 4);
  EXPECT_EQ(pos.hashKey, computeHashKey());
  // newGame gives the same board as the record above.
  int8_t board[64];
  // The board has to be saved first, because newGame writes into the same single Position.
  std::memcpy(board, pos.board, 64);
  newGame();
  deriveFromBoard();
  EXPECT_EQ(std::memcmp(board, pos.board, 64), 0);
  EXPECT_EQ(pos.castleLost, 0);
  // -1 stands for no en passant square, so two unset entries add up to -2. The loop includes
  // MAX_PLY itself, so both arrays need MAX_PLY + 1 entries.
  for (int p = 0; p <= MAX_PLY; p++) EXPECT_EQ(pos.epAfterWhite[p] + pos.epAfterBlack[p], -2);
}

TEST(Position, KingsOnly) {
  setupFen("4k3/8/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(pos.whiteMaterial + pos.blackMaterial + pos.whitePieceCount + pos.blackPieceCount, 0);
  // Rows 0-5 of the keys are White's piece types and rows 6-11 Black's, with the king last in
  // each. With White to move and no castling rights, the key is nothing but the two kings on e1
  // (60) and e4's file end e8 (4).
  EXPECT_EQ(pos.hashKey, ZobristKeys[5][60] ^ ZobristKeys[11][4]);
}

TEST(Keys, GeneratedInFileOrderFromTheSeed) {
  // An independent copy of the additive generator: 55 words, lags 24 and 55.
  uint32_t S[55] = {
      0x5414d5f4, 0xb3935330, 0xd0773e27, 0xac62a182, 0x5db20c92, 0xc1e618ac, 0xd003926a,
      0x171fa3b3, 0x9ad12101, 0x762172c1, 0xbc5d9dc3, 0x07b72a70, 0x6e5ac890, 0xf7be54d1,
      0x0d6332fa, 0x56ba8fbe, 0xeba585ec, 0x571421c5, 0x96b3c079, 0x12eb9b92, 0xc07c0978,
      0x0700c5bd, 0x31a43513, 0x74eba4aa, 0x4ec55db5, 0x2c91c2e9, 0x208771f6, 0x304ee204,
      0x1e004673, 0xf3ac22f9, 0xa8561feb, 0xded13435, 0xd03e7513, 0xdae66bc2, 0x01c20be1,
      0x46638997, 0xfb26ce62, 0x01f87fc3, 0xc0016099, 0x44429270, 0xb04f4481, 0xf31b8ad7,
      0x86dd7a46, 0x03e72091, 0x96a22589, 0x74dcb7d4, 0x12d0fc03, 0x474a16e8, 0x2ff5717c,
      0x54bded92, 0x783a9487, 0xe767978c, 0x3052d5cd, 0x16eca191, 0x8eaf6d15};
  // Both indexes walk down and wrap from 0 to 54, keeping their distance. The first draw adds
  // words 54 and 23, and the 32-bit sum drops its carry: 0x8eaf6d15 + 0x74eba4aa gives 0x039b11bf.
  int j = 23, k = 54;
  std::vector<uint32_t> draws;
  // 12 piece rows times 64 squares are 768 keys, and each 64-bit key takes two 32-bit draws.
  for (int i = 0; i < 2 * 768; i++) {
    // The sum replaces the older word, so later draws build on it; the array is the generator's
    // whole state besides the two indexes.
    S[k] += S[j];
    draws.push_back(S[k]);
    j = j ? j - 1 : 54;
    k = k ? k - 1 : 54;
  }
  EXPECT_EQ(draws[0], 0x8eaf6d15u + 0x74eba4aau);
  // The generator must be rewound before the keys are made, since the comparison starts at its
  // very first draw.
  resetRandom32();
  generateKeys();
  int d = 0;
  // The loops repeat the order of drawing: squares outermost, then piece types, White's row before
  // Black's. Draws 0 and 1 make row 0 on a8, draws 2 and 3 row 6 on a8, draws 4 and 5 row 1 on a8.
  // The first draw of a pair is the low half.
  for (int s = 0; s < 64; s++)
    for (int t = 0; t < 6; t++)
      for (int row : {t, 6 + t}) {
        uint64_t key = draws[d] | (uint64_t(draws[d + 1]) << 32);
        d += 2;
        ASSERT_EQ(ZobristKeys[row][s], key) << "row " << row << " square " << s;
      }
}

namespace {

// Everything make and unmake must restore, compared field by field.
struct Snapshot {
  int ply, fifty, castle;
  uint64_t key;
  int8_t board[64];
  // 21 boards are stored and the last slot is a constant zero, as are the last two of the 20
  // counts. A new Position field that make changes has to be added in take() to be compared.
  Bitboard boards[22];
  int counts[20];

  static Snapshot take() {
    Snapshot s;
    s.ply = pos.ply;
    s.fifty = pos.fiftyCount;
    s.castle = pos.castleLost;
    s.key = pos.hashKey;
    std::memcpy(s.board, pos.board, 64);
    Bitboard b[22] = {pos.occupied,
                      pos.occupied90,
                      pos.occupiedA1H8,
                      pos.occupiedA8H1,
                      pos.whitePieces,
                      pos.blackPieces,
                      pos.emptySquares,
                      pos.whitePawns,
                      pos.blackPawns,
                      pos.whiteKnights,
                      pos.blackKnights,
                      pos.whiteBishops,
                      pos.blackBishops,
                      pos.whiteRooks,
                      pos.blackRooks,
                      pos.whiteQueens,
                      pos.blackQueens,
                      pos.whiteKing,
                      pos.blackKing,
                      pos.whiteDoubleStepRank,
                      pos.blackDoubleStepRank,
                      0};
    std::memcpy(s.boards, b, sizeof b);
    int c[20] = {pos.whiteNonPawns,
                 pos.whitePawnCount,
                 pos.whiteKnightCount,
                 pos.whiteBishopCount,
                 pos.whiteRookCount,
                 pos.whiteQueenCount,
                 pos.whitePieceCount,
                 pos.blackNonPawns,
                 pos.blackPawnCount,
                 pos.blackKnightCount,
                 pos.blackBishopCount,
                 pos.blackRookCount,
                 pos.blackQueenCount,
                 pos.blackPieceCount,
                 pos.whiteKingSquare,
                 pos.blackKingSquare,
                 pos.whiteMaterial,
                 pos.blackMaterial,
                 0,
                 0};
    std::memcpy(s.counts, c, sizeof c);
    return s;
  }
  // The arrays are compared one by one instead of the whole struct with memcmp, which would also
  // read the undefined padding bytes between members.
  bool operator==(const Snapshot& o) const {
    return ply == o.ply && fifty == o.fifty && castle == o.castle && key == o.key &&
           !std::memcmp(board, o.board, 64) && !std::memcmp(boards, o.boards, sizeof boards) &&
           !std::memcmp(counts, o.counts, sizeof counts);
  }
};

// The derived fields recomputed from the board alone; equal to the live ones when
// make and unmake kept them in step.
Snapshot rederived() {
  // This overwrites the derived fields of the live Position, not a copy; only the board is taken
  // as given. The old values must be cleared before they are built up again from the board.
  clearDerivedFields();
  derivePieceFields();
  return Snapshot::take();
}

// Plays every generated move to the given depth and takes it back, checking the Position after
// both steps. It returns void because gtest's ASSERT macros need that, so the number of moves goes
// out through the pointer. Each ply has its own move list, which keeps deeper calls from
// overwriting the one being read here.
void walk(int depth, int side, int ply, int* checked) {
  MoveList& list = pos.moveLists[ply];
  generateAllMoves(ply, side, list);
  for (int i = 0; i < list.count; i++) {
    ScoredMove entry = list.entries[i];
    Snapshot before = Snapshot::take();
    makeMove(ply, entry, side);
    // makeMove updates the key step by step; computing it anew from the position shows at once
    // which move went wrong.
    ASSERT_EQ(pos.hashKey, computeHashKey()) << text(entry.move);
    Snapshot after = Snapshot::take();
    Snapshot fresh = rederived();
    // The board cannot tell the ply, the fifty-move count or the lost castling rights, so these
    // three are made equal before the comparison. The check after unmake covers them instead.
    after.ply = fresh.ply;
    after.fifty = fresh.fifty;
    after.castle = fresh.castle;
    ASSERT_TRUE(after == fresh) << "derived fields drift after " << text(entry.move);
    // The generator also yields moves that leave the own king attacked. They are made, checked and
    // taken back like the others, but the walk does not go deeper from them.
    bool legal = !inCheck(side);
    if (legal && depth > 1) walk(depth - 1, !side, ply + 1, checked);
    // A failed ASSERT leaves only the function it stands in. Without this test the callers would
    // go on with a board on which the deeper move has not been taken back.
    if (::testing::Test::HasFatalFailure()) return;
    unmakeMove(entry, side);
    ASSERT_TRUE(Snapshot::take() == before) << "unmake of " << text(entry.move);
    (*checked)++;
  }
}

}  // namespace

TEST(MakeUnmake, RestoresEverythingOnReferencePositions) {
  std::vector<std::string> seen;
  for (const PerftRow& row : perftRows()) {
    // The table holds several depths for one position. Only the previous record is compared, so
    // rows of the same position have to stand next to each other.
    if (!seen.empty() && seen.back() == row.fen) continue;
    seen.push_back(row.fen);
    int side = setupFen(row.fen);
    int checked = 0;
    walk(3, side, 1, &checked);
    // Guards against a position that passes because no move was tried at all.
    EXPECT_GT(checked, 0) << row.fen;
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(MakeUnmake, SpecialMoves) {
  int side = setupFen(START);
  ScoredMove e2e4{makeMoveWord(sq("e2"), sq("e4"), PAWN, 0), 0};
  makeMove(1, e2e4, side);
  // A move made at ply 1 stores its en passant square for ply 2. The square is the one passed
  // over, e3, not the pawn's new square e4.
  EXPECT_EQ(pos.epAfterWhite[2], sq("e3"));
  EXPECT_EQ(pos.fiftyCount, 0);
  EXPECT_EQ(pos.board[52], 0);
  EXPECT_EQ(pos.board[36], 1);
  unmakeMove(e2e4, side);
  makeMove(1, ScoredMove{makeMoveWord(sq("g1"), sq("f3"), KNIGHT, 0), 0}, side);
  // The e2e4 tried before left e3 in this same slot, so a quiet move has to write -1 over it.
  EXPECT_EQ(pos.epAfterWhite[2], -1);
  EXPECT_EQ(pos.fiftyCount, 1);

  setupFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  // One move word moves two pieces: the king goes from 60 to 62 and the rook from 63 to 61.
  makeMove(1, ScoredMove{WHITE_CASTLE_KING_SIDE, 0}, WHITE);
  EXPECT_EQ(pos.board[62], KING);
  EXPECT_EQ(pos.board[61], ROOK);
  EXPECT_EQ(pos.board[60] | pos.board[63], 0);
  EXPECT_EQ(pos.whiteKingSquare, 62);
  // Castling loses both of White's rights, which sets bits 1 and 2. After the unmake, the rook's
  // move from h1 sets bit 1 alone, which also shows that the unmake gave the rights back.
  EXPECT_EQ(pos.castleLost, 3);
  unmakeMove(ScoredMove{WHITE_CASTLE_KING_SIDE, 0}, WHITE);
  EXPECT_EQ(pos.board[60], KING);
  EXPECT_EQ(pos.board[63], ROOK);
  makeMove(1, ScoredMove{makeMoveWord(63, 62, ROOK, 0), 0}, WHITE);
  EXPECT_EQ(pos.castleLost, 1);

  setupFen("4k3/4P3/8/8/8/8/8/4K3 w - -");
  // A hand-made word: the pawn steps diagonally to the empty d8 with no captured piece, and
  // makeMove plays it as given. One pawn becomes one queen, so the piece count stays at 1 while
  // the material goes from 100 to 900.
  makeMove(1, ScoredMove{makeMoveWord(sq("e7"), sq("d8"), PAWN, 0, QUEEN), 0}, WHITE);
  EXPECT_EQ(pos.whitePawnCount, 0);
  EXPECT_EQ(pos.whiteQueenCount, 1);
  EXPECT_EQ(pos.whiteNonPawns, 1);
  EXPECT_EQ(pos.whitePieceCount, 1);
  EXPECT_EQ(pos.whiteMaterial, 900);

  setupFen("4k3/8/8/8/3pP3/8/8/4K3 b - e3");
  // The flag tells makeMove that the captured pawn is not on the target square: the black pawn
  // lands on e3 and the white one disappears from e4. Unmake must put it back on e4 and leave e3
  // empty.
  ScoredMove ep{makeMoveWord(sq("d4"), sq("e3"), PAWN, PAWN) | EP_FLAG, 0};
  makeMove(1, ep, BLACK);
  EXPECT_EQ(pos.board[sq("e4")], 0);
  EXPECT_EQ(pos.board[sq("e3")], -PAWN);
  EXPECT_EQ(pos.whiteMaterial, 0);
  unmakeMove(ep, BLACK);
  EXPECT_EQ(pos.board[sq("e4")], PAWN);
  EXPECT_EQ(pos.board[sq("e3")], 0);
}

TEST(MoveGen, InitialOrder) {
  MoveList list{};
  setupFen(START);
  generateCaptures(1, WHITE, list);
  EXPECT_EQ(list.count, 0);
  generateQuiets(list, WHITE);
  // The order is part of the contract. Higher squares come first here: g1 (62) before b1 (57), and
  // h3 (47) before f3 (45). All double pawn steps come before the single ones, from the h-file to
  // the a-file.
  EXPECT_EQ(listText(list),
            "g1h3 g1f3 b1c3 b1a3 h2h4 g2g4 f2f4 e2e4 d2d4 c2c4 b2b4 a2a4 "
            "h2h3 g2g3 f2f3 e2e3 d2d3 c2c3 b2b3 a2a3");
  // generateQuiets appends to the list, so the count must be reset before Black's moves.
  list.count = 0;
  generateQuiets(list, BLACK);
  EXPECT_EQ(listText(list),
            "g8h6 g8f6 b8c6 b8a6 h7h5 g7g5 f7f5 e7e5 d7d5 c7c5 b7b5 a7a5 "
            "h7h6 g7g6 f7f6 e7e6 d7d6 c7c6 b7b6 a7a6");
}

TEST(MoveGen, CasesByPosition) {
  struct Case {
    const char* fen;
    bool captures;
    // Compared as one string, so order counts as much as content. The white queen on d1 shows
    // bitScan at work: b3 (41) lies in the group 32-47 and comes first, then h5 (31) and d5 (27)
    // from the group 16-31.
    const char* expected;
  } cases[] = {
      // Promotions by capture and by step, queen first.
      {"r6k/1P6/8/8/8/8/8/7K w - -", true, "b7a8q b7a8r b7a8b b7a8n"},
      {"r6k/1P6/8/8/8/8/8/7K w - -", false, "b7b8q b7b8r b7b8b b7b8n h1g1 h1h2 h1g2"},
      // Two pawns on one target: the one from the lower left first.
      {"7k/8/8/3p4/2P1P3/8/8/7K w - -", true, "c4d5 e4d5"},
      // No en-passant square without the record saying so.
      {"7k/8/8/3pP3/8/8/8/7K w - -", true, ""},
      {"7k/8/8/3pP3/8/8/8/7K w - d6", true, "e5d6"},
      // Capture order: knights, rooks, queens, bishops, pawns, king for White.
      // Each piece's targets come in bitScan order.
      {"7k/8/K7/1p1p1p1p/4P3/1p6/8/N2Q1B1R w - -", true,
       "a1b3 h1h5 d1b3 d1h5 d1d5 f1b5 e4f5 e4d5 a6b5"},
      // Black: knights, queens, rooks, bishops, pawns, king.
      {"n2q1b1r/8/1P6/4p3/1P1P1P1P/k7/8/7K b - -", true,
       "a8b6 d8h4 d8d4 d8b6 h8h4 f8b4 e5f4 e5d4 a3b4"},
  };
  for (const Case& c : cases) {
    int side = setupFen(c.fen);
    MoveList list{};
    if (c.captures)
      generateCaptures(1, side, list);
    else
      generateQuiets(list, side);
    EXPECT_EQ(listText(list), c.expected) << c.fen;
  }
}

TEST(MoveGen, Castling) {
  struct Case {
    const char* fen;
    // A right in the record is not enough: with a knight on h1 the king side stays closed. On the
    // queen side an attack on b1 does no harm, because the king does not cross it, but a piece on
    // b1 blocks the rook's way.
    bool kingSide, queenSide;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/R3K2R w KQ -", true, true},
      {"4k3/8/8/8/8/8/8/R3K2R w Q -", false, true},
      {"4k3/8/8/8/8/8/8/R3K2N w KQ -", false, true},
      {"4kr2/8/8/8/8/8/8/R3K2R w KQ -", false, true},  // f1 attacked
      {"1r2k3/8/8/8/8/8/8/R3K2R w KQ -", true, true},  // only b1 attacked
      {"3rk3/8/8/8/8/8/8/R3K2R w KQ -", true, false},  // d1 attacked
      {"4k3/8/8/8/8/8/8/RN2K2R w KQ -", true, false},  // b1 occupied
  };
  for (const Case& c : cases) {
    setupFen(c.fen);
    MoveList list{};
    generateQuiets(list, WHITE);
    bool king = false, queen = false;
    for (int i = 0; i < list.count; i++) {
      king |= list.entries[i].move == WHITE_CASTLE_KING_SIDE;
      queen |= list.entries[i].move == WHITE_CASTLE_QUEEN_SIDE;
    }
    EXPECT_EQ(king, c.kingSide) << c.fen;
    EXPECT_EQ(queen, c.queenSide) << c.fen;
    if (c.kingSide) {
      // When king-side castling is possible it heads the quiet moves, before any other piece's.
      EXPECT_EQ(list.entries[0].move, WHITE_CASTLE_KING_SIDE) << c.fen;
    }
  }
}

TEST(AttackQuery, Cases) {
  struct Case {
    const char* fen;
    const char* square;
    // The side that attacks, not the one that owns the square.
    int side;
    // The answer is the type of the first attacker found, or 0 for none. It does not tell how many
    // there are, and the order of the look-ups decides between several: a pawn is reported before
    // a queen.
    int expected;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - -", "d5", WHITE, 0},
      {"4k3/8/8/2P5/8/8/3Q4/4K3 w - -", "d6", WHITE, PAWN},   // pawn before queen
      {"4k3/8/8/8/8/1B6/8/Q3K3 w - -", "d5", WHITE, BISHOP},  // queen a2? bishop first
      {"4k3/8/8/8/8/8/Q7/3RK3 w - -", "d5", WHITE, ROOK},     // rook on the file
      {"4k3/8/3P4/3p4/8/8/8/4K3 w - -", "d5", WHITE, 0},      // no pawn attacks straight
      {"4k3/8/8/8/8/8/8/R2pK3 w - -", "e1", BLACK, 0},
      {"4k3/8/8/8/8/8/8/R2p1K2 w - -", "d1", WHITE, ROOK},  // the blocker is attacked
  };
  for (const Case& c : cases) {
    setupFen(c.fen);
    EXPECT_EQ(attackedBy(sq(c.square), c.side), c.expected) << c.fen << " " << c.square;
  }
  setupFen("4k3/8/3N4/8/8/8/8/4R1K1 b - -");  // knight and rook give double check
  // inCheck takes the side whose king is asked about and returns the attacker's type. Both
  // checkers are there, but only the knight is reported.
  EXPECT_EQ(inCheck(BLACK), KNIGHT);
  // X-rays: a rook behind a vacated square on the file is added, a bishop is not.
  setupFen("4k3/4p3/8/8/4R3/8/4R3/4K3 w - -");
  Bitboard before = 0;
  // The step -8 points from the vacated e4 towards the target up the file, so the search runs the
  // other way and finds e2. Starting from an empty set, the result holds only what was added.
  EXPECT_EQ(addXrayAttackers(sq("e4"), -8, before), setOf({"e2"}));
  setupFen("4k3/4p3/8/8/4R3/8/4B3/4K3 w - -");
  EXPECT_EQ(addXrayAttackers(sq("e4"), -8, before), 0u);
  EXPECT_EQ(addXrayAttackers(sq("a1"), -9, before), 0u);
}

TEST(Perft, ShallowReferenceRows) {
  for (const PerftRow& row : perftRows()) {
    // Rows above five million nodes are left out to keep the test short.
    if (row.nodes > 5000000) continue;
    int side = setupFen(row.fen);
    EXPECT_EQ(perft(row.depth, side, 1), row.nodes) << row.fen << " depth " << row.depth;
  }
}

namespace {

// perft by making every generated move and testing the own king, the plain way.
uint64_t perftByMaking(int depth, int side, int searchPly) {
  // A leaf counts as one node, so at depth 1 the result is the number of legal moves.
  if (depth == 0) return 1;
  MoveList& list = pos.moveLists[searchPly];
  generateAllMoves(searchPly, side, list);
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    const ScoredMove entry = list.entries[i];
    // Legality is asked before the move is made, while the position is still the one the entry was
    // generated in.
    if (!isLegalMove(searchPly, entry, side)) continue;
    makeMove(searchPly, entry, side);
    nodes += perftByMaking(depth - 1, !side, searchPly + 1);
    unmakeMove(entry, side);
  }
  return nodes;
}

// Pins of each kind, en passant along a pin, promotions off and along a pin, a side
// without a king, a king that can be taken, and checks.
const char* const PIN_POSITIONS[] = {
    "4k3/8/8/8/4q3/8/4P3/4K3 w - -",       // pawn pinned on its file
    "4k3/8/8/8/8/2b5/3P4/4K3 w - -",       // pawn may only take the pinner
    "4k3/8/8/1b6/8/8/4N3/5K2 w - -",       // pinned knight
    "8/8/8/KPp4r/8/8/8/7k w - c6",         // en passant would bare the rank
    "2rqk3/2P5/8/8/8/8/8/2K5 w - -",       // promotion off the pin's file
    "8/8/8/8/8/4k3/5p2/4K1B1 b - -",       // promotion taking the pinner
    "4k3/4r3/8/8/8/8/4Q3/4K3 w - -",       // queen along its pin
    "4k3/4r3/8/4N3/8/8/4B3/4K3 w - -",     // two own pieces: neither pinned
    "4k3/8/8/8/8/8/3PP3/8 w - -",          // no white king
    "4k3/8/8/8/8/8/4R3/4K3 w - -",         // the black king can be taken
    "4k3/8/8/8/8/8/4q3/4K3 w - -",         // in check
    "r3k2r/8/8/8/1b6/8/8/R3K2R w KQkq -",  // castling through check
    "1k6/8/8/8/3pP3/8/8/3K2Rb b - e3",     // black en passant with a bishop behind
    "4k3/8/8/8/4N3/8/1B6/4R1K1 w - -",     // discovered checks
};

}  // namespace

TEST(Perft, LastPlyBySetsMatchesMakingEveryMove) {
  for (const char* fen : PIN_POSITIONS)
    for (int depth = 1; depth <= 3; depth++) {
      // Depth 1 tests the counting of the last ply at the root; depths 2 and 3 reach it after
      // moves by one side and by both. In the first position depth 1 gives 5: e2e3 and four king
      // moves, as the pawn may advance only to e3.
      int side = setupFen(fen);
      ASSERT_GE(side, 0) << fen;
      uint64_t expected = perftByMaking(depth, side, 1);
      // Set up again so that perft starts from a fresh position and not from what the reference
      // count left behind.
      setupFen(fen);
      EXPECT_EQ(perft(depth, side, 1), expected) << fen << " depth " << depth;
    }
}

// The search's shortcuts of the two king tests agree with the full look-ups wherever
// their conditions hold.
TEST(AttackQuery, KingShortcutsAgreeWithTheFullTest) {
  std::vector<std::string> fens(std::begin(PIN_POSITIONS), std::end(PIN_POSITIONS));
  for (const PerftRow& row : perftRows()) fens.push_back(row.fen);
  for (const std::string& fen : fens) {
    int side = setupFen(fen);
    // Both answers have to be taken before any move is made: the first is an input of the
    // shortcut, the second decides whether the other shortcut may be used.
    bool wasInCheck = inCheck(side) != 0;
    bool otherWasInCheck = inCheck(!side) != 0;
    MoveList& list = pos.moveLists[1];
    generateAllMoves(1, side, list);
    for (int i = 0; i < list.count; i++) {
      const ScoredMove entry = list.entries[i];
      // Once the king is captured, there is no enemy king left to ask about.
      if (moveCaptured(entry.move) == KING) continue;
      makeMove(1, entry, side);
      bool attacked = inCheck(side) != 0;
      EXPECT_EQ(kingAttackedAfter(entry.move, side, wasInCheck), attacked)
          << fen << " " << text(entry.move);
      // The shortcut for the enemy king is compared only after a legal move and when that king was
      // not already in check; outside these conditions the test asks nothing of it.
      if (!attacked && !otherWasInCheck) {
        // inCheck returns a piece type, so it is reduced to yes or no before the comparison.
        EXPECT_EQ(enemyKingAttackedAfter(entry.move, side), inCheck(!side) != 0)
            << fen << " " << text(entry.move);
      }
      unmakeMove(entry, side);
    }
  }
}
