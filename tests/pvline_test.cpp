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

struct DrawCase {
  const char* name;
  const char* fen;
  const char* played;  // game moves before the search
  const char* row;
  const char* text;
};

// A line ends with the move that reaches a draw by rule: hosts stop the game there.
const DrawCase DRAWS[] = {
    {"third time with the game's own history",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6",
     "f3g1 f6g8 e2e4 e7e5", "f3g1 f6g8 "},
    {"twice is no draw", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "",
     "g1f3 g8f6 f3g1 f6g8 e2e4", "g1f3 g8f6 f3g1 f6g8 e2e4 "},
    {"third time within the line", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "",
     "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 e2e4", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 "},
    {"the hundredth half-move without capture or pawn move", "4k3/8/8/8/8/8/8/R3K3 w - - 97 80",
     "e1d1", "e8d8 a1a2 d8c8", "e8d8 a1a2 "},
    {"a pawn move resets the count", "4k3/8/8/8/8/8/P7/R3K3 w - - 98 80", "", "a2a3 e8d8 a1a2",
     "a2a3 e8d8 a1a2 "},
    {"no mate possible after the capture", "4k3/8/8/8/8/8/2N5/r3K3 w - - 0 1", "", "c2a1 e8d7 a1b3",
     "c2a1 "},
};

TEST(PvLine, EndsAtTheMoveThatReachesADrawByRule) {
  for (const DrawCase& c : DRAWS) {
    SCOPED_TRACE(c.name);
    int side = setUpSearch(c.fen);
    setupPly = pos.ply;
    std::istringstream in(c.played);
    for (std::string word; in >> word; side = 1 - side) {
      ScoredMove entry;
      ASSERT_EQ(checkGameMove(word.c_str(), side, &entry), MOVE_LEGAL) << word;
      playGameMove(entry, side);
    }
    fillRow(c.row, side);
    pvEnd[1] = MAX_PLY - 1;
    EXPECT_EQ(principalVariationText(), c.text);
  }
  setupPly = 0;
}

TEST(PvLine, EmptyFromSquareGivesNoLineAndTheLineStopsAtItsCapacity) {
  setUpSearch("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  memset(pvTable, 0, sizeof pvTable);
  pvEnd[1] = 5;
  EXPECT_EQ(principalVariation().count, 0);

  // The white king on a tour of the first four ranks, never twice on a square, the
  // black one to and fro: every move legal, no position thrice, the row full to the
  // last ply. The blocked pawns keep mating material on the board.
  setUpSearch("6k1/3p4/3P4/8/8/8/8/K7 w - - 0 1");
  std::string row;
  for (int i = 0; i < MAX_PLY / 2; i++) {
    int rank = i / 8, file = rank % 2 ? 7 - i % 8 : i % 8, next = i + 1;
    int nextRank = next / 8, nextFile = nextRank % 2 ? 7 - next % 8 : next % 8;
    row += std::string{char('a' + file), char('1' + rank), char('a' + nextFile),
                       char('1' + nextRank), ' '};
    row += i % 2 ? "h8g8 " : "g8h8 ";
  }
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
