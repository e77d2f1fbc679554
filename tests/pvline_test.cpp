// The principal variation hosts read: row 1 up to its end mark, cut at the first move
// that is not legal where it stands, never empty once a root move was searched, with
// promotion letters, and the Position left as it was.
#include "search/pvline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "position/legalmoves.h"
#include "search_fixture.h"

namespace {

// The generated move named by text for side at searchPly, or 0 when there is none;
// the row is built from generated words, so castling and en passant carry their flags.
Move generatedMove(const std::string& text, int side, int searchPly) {
  MoveList list;
  generateAllMoves(searchPly, side, list);
  for (int i = 0; i < list.count; i++) {
    char t[8];
    moveTextWithPromotion(list.entries[i].move, t);
    if (text == t) return list.entries[i].move;
  }
  return 0;
}

// Fills row 1 with the moves of the text: the legal prefix is played on the board to
// name each move in its own position; after it, words are made up from the squares.
void fillRow(const std::string& moves, int side) {
  memset(pvTable, 0, sizeof pvTable);
  std::istringstream in(moves);
  std::string word;
  std::vector<ScoredMove> played;
  int s = side, i = 0;
  bool legalSoFar = true;
  while (in >> word) {
    Move m = legalSoFar ? generatedMove(word, s, i + 1) : 0;
    ScoredMove entry{m, 0};
    if (m == 0 || !isLegalMove(i + 1, entry, s)) {
      legalSoFar = false;
      Move parsed = 0;
      parseCoordinateMove(word.c_str(), s, &parsed);  // may fail: a made-up word
      if (!parsed)
        parsed = makeMoveWord((word[0] - 'a') + 8 * ('8' - word[1]),
                              (word[2] - 'a') + 8 * ('8' - word[3]), PAWN, 0);
      m = parsed;
    } else {
      makeMove(i + 1, entry, s);
      played.push_back(entry);
    }
    pvTable[1][i++].move = m;
    s = 1 - s;
  }
  for (int k = int(played.size()) - 1; k >= 0; k--) unmakeMove(played[k], k % 2 ? 1 - side : side);
}

struct PvCase {
  const char* name;
  const char* fen;
  const char* row;  // pvTable row 1
  int end;          // pvEnd[1]
  const char* text;
};

const PvCase CASES[] = {
    {"the whole row up to its end mark", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "e2e4 e7e5 g1f3 b8c6", 4, "e2e4 e7e5 g1f3 b8c6 "},
    {"moves past the end mark are an earlier search's",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4 e7e5 g1f3 b8c6", 2,
     "e2e4 e7e5 "},
    {"an empty row still shows the root move",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "d2d4 d7d5", 0, "d2d4 "},
    {"cut where the side in check cannot answer so",
     "r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 1 1", "d5d8 c7c6 e1e7", 3, "d5d8 "},
    {"cut at a stale move of a piece no longer there",
     "r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 1 1", "d5d8 e7d8 e3g3 g5d5", 4,
     "d5d8 e7d8 "},
    {"nothing after mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8 g8h8 a8b8", 3, "a1a8 "},
    {"promotion letters, under-promotion too", "8/P6k/8/8/8/8/1p5K/8 w - - 0 1", "a7a8q b2b1n a8b7",
     3, "a7a8q b2b1n a8b7 "},
    {"castling and en passant keep their flags", "r3k2r/8/8/8/3p4/8/4P3/R3K2R w KQkq - 0 1",
     "e2e4 d4e3 e1g1 e8c8 f1f8", 5, "e2e4 d4e3 e1g1 e8c8 f1f8 "},
    {"black to move at the root", "4k3/8/8/8/8/8/8/R3K3 b Q - 0 1", "e8d7 e1c1 d7c7", 3,
     "e8d7 e1c1 d7c7 "},
};

TEST(PvLine, RowOneCutAtTheFirstMoveThatIsNotLegal) {
  for (const PvCase& c : CASES) {
    int side = setUpSearch(c.fen);
    fillRow(c.row, side);
    pvEnd[1] = c.end;
    int8_t board[64];
    memcpy(board, pos.board, sizeof board);
    uint64_t key = pos.hashKey;
    int ply = pos.ply, fifty = pos.fiftyCount, castle = pos.castleLost;
    int ep = side == WHITE ? pos.epAfterBlack[1] : pos.epAfterWhite[1];
    Bitboard occupied = pos.occupied, rotated = pos.occupied90;

    EXPECT_EQ(principalVariationText(), c.text) << c.name;

    EXPECT_EQ(memcmp(board, pos.board, sizeof board), 0) << c.name;
    EXPECT_EQ(pos.hashKey, key) << c.name;
    EXPECT_EQ(pos.ply, ply) << c.name;
    EXPECT_EQ(pos.fiftyCount, fifty) << c.name;
    EXPECT_EQ(pos.castleLost, castle) << c.name;
    EXPECT_EQ(side == WHITE ? pos.epAfterBlack[1] : pos.epAfterWhite[1], ep) << c.name;
    EXPECT_EQ(pos.occupied, occupied) << c.name;
    EXPECT_EQ(pos.occupied90, rotated) << c.name;
  }
}

TEST(PvLine, EmptyFromSquareGivesNoLineAndTheLineStopsAtItsCapacity) {
  setUpSearch("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  memset(pvTable, 0, sizeof pvTable);
  pvEnd[1] = 5;
  EXPECT_EQ(principalVariation().count, 0);

  // Kings walking to and fro: every move legal, the row full to the last ply.
  const char* walk[4] = {"e1d1", "e8d8", "d1e1", "d8e8"};
  std::string row;
  for (int i = 0; i < MAX_PLY; i++) row += std::string(walk[i % 4]) + " ";
  fillRow(row, WHITE);
  pvEnd[1] = MAX_PLY - 1;
  PvLine line = principalVariation();
  EXPECT_EQ(line.count, PV_LINE_SIZE);
  EXPECT_EQ(pvLineText(line).size(), size_t(PV_LINE_SIZE * 5));
}

// Reading the line plays moves on the one Position in the middle of the search: the
// search must not see it. A post-on search counts the nodes of a silent one.
TEST(PvLine, ReadingTheLineLeavesTheSearchAsItWas) {
  const char* fens[] = {"r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 1 1",
                        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"};
  for (const char* fen : fens) {
    logToScratch();
    int side = setUpSearch(fen);
    postOutput = false;
    maxSearchDepth = 6;
    testing::internal::CaptureStdout();
    int silentScore = searchPosition(side);
    testing::internal::GetCapturedStdout();
    uint32_t silentNodes = nodeCount;
    Move silentMove = pvTable[1][0].move;

    setUpSearch(fen);
    maxSearchDepth = 6;
    testing::internal::CaptureStdout();
    int postedScore = searchPosition(side);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nodeCount, silentNodes) << fen;
    EXPECT_EQ(postedScore, silentScore) << fen;
    EXPECT_EQ(pvTable[1][0].move, silentMove) << fen;
    EXPECT_GE(splitLines(out).size(), 3u) << out;
  }
}

}  // namespace
