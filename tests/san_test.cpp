// The algebraic parser: each token against a position, the move it gives or the
// game-log message of its failure, and the Position left as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "book/san.h"
#include "book_setup.h"
#include "position/position.h"
#include "support/run_program.h"

namespace {

// Runs chess move tokens through parseSan and compares the outcome with move text, log text and a
// snapshot of the global pos. One test walks a table of independent rows, each setting up its own
// position and a new log before parsing. The other plays real move sequences first, because it is
// after the moves that special captures and castling become available, and then looks at flag bits
// in the result. Both work on the shared pos, so set-up has to come before the parse in each case.
const char* const START = "";
const char* const CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const CASTLING_BLACK = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
// The pawn on e7 can promote on e8, where a queen checks the king on h8 along the rank but a
// knight does not. That is why "e8=Q+" is accepted and "e8=N+" refused.
const char* const PROMOTION = "7k/4P3/8/8/8/8/8/K7 w - - 0 1";
// Knights on b8 and f6 both reach d7, so "Nd7" needs a file, a rank or both to single one out.
const char* const TWO_KNIGHTS = "1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1";
const char* const AFTER_E4_D5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
// The pawn on b2 cannot reach b5 but the bishop on f1 can, so a lowercase "bb5" has to resolve to
// the bishop, while "bxc3" and "b3" stay pawn moves.
const char* const PAWN_AND_BISHOP = "4k3/8/8/8/8/2n5/1P6/4KB2 w - - 0 1";
const char* const PAWN_TAKES_B3 = "4k3/8/8/8/8/1n6/P7/4K3 w - - 0 1";
// From f3 the knight attacks the king on e5; from e2 it does not, which makes the plus sign in
// "Ne2+" false.
const char* const KNIGHT_CHECK = "8/8/8/4k3/8/8/8/4K1N1 w - - 0 1";
// The bishop on b4 pins the d2 knight to the king on e1. Only the g1 knight can legally go to f3,
// so "Nf3" is not ambiguous and "Ndf3" is illegal.
const char* const PINNED_KNIGHT = "4k3/8/8/8/1b6/8/3N4/4K1N1 w - - 0 1";

struct SanCase {
  const char* fen;
  const char* token;
  const char* move;     // expected move (promotion letter added), "" for a failure
  const char* logText;  // expected game-log line of a failure, "" for none
};

// The rows fix how strict the parser is: a plus sign on a piece move or promotion must be a real
// check, but "Nf3#" and "O-O+" pass without mate or check. A failed coordinate move such as "e2e5"
// logs nothing, unlike a failed algebraic one.
const SanCase SAN_CASES[] = {
    {START, "e4", "e2e4", ""},
    {START, "Nf3", "g1f3", ""},
    {START, "nf3", "g1f3", ""},
    {START, "Nf3#", "g1f3", ""},
    {START, "Nf3+", "", "Illegal move: Nf3+"},
    {START, "e5", "", "Illegal move: e5"},
    {START, "Ke2", "", "Illegal move: Ke2"},
    {START, "Zf3", "", "Illegal move (unrecognizable): Zf3"},
    {START, "a9", "", "Illegal move (unrecognizable): a9"},
    {START, "OO", "", "Illegal move (unrecognizable): OO"},
    {START, "", "", ""},
    {START, "e2e4", "e2e4", ""},
    {START, "e2e5", "", ""},
    {START, "e3e4", "", ""},
    {CASTLING, "O-O", "e1g1", ""},
    {CASTLING, "O-O+", "e1g1", ""},
    {CASTLING, "O-O#", "e1g1", ""},
    {CASTLING, "o-o", "e1g1", ""},
    {CASTLING, "0-0", "e1g1", ""},
    {CASTLING, "0-0-0", "e1c1", ""},
    {CASTLING, "O-O-O", "e1c1", ""},
    {CASTLING, "e1g1", "e1g1", ""},
    {CASTLING_BLACK, "O-O", "e8g8", ""},
    {CASTLING_BLACK, "o-o-o+", "e8c8", ""},
    {PROMOTION, "e8=Q", "e7e8q", ""},
    {PROMOTION, "e8=Q+", "e7e8q", ""},
    {PROMOTION, "e8=N+", "", "Illegal move: e8=N+"},
    {PROMOTION, "e8=b", "e7e8b", ""},
    {PROMOTION, "e8=N", "e7e8n", ""},
    {PROMOTION, "e8=X", "", "Illegal move: e8=X"},
    {PROMOTION, "e8", "", "Illegal move (ambiguous): e8"},
    {PROMOTION, "e8Q", "", "Illegal move (ambiguous): e8Q"},
    {PROMOTION, "e7e8q", "e7e8q", ""},
    {PROMOTION, "e7e8", "", ""},
    {TWO_KNIGHTS, "Nbd7", "b8d7", ""},
    {TWO_KNIGHTS, "Nfd7", "f6d7", ""},
    {TWO_KNIGHTS, "N6d7", "f6d7", ""},
    {TWO_KNIGHTS, "Nf6d7", "f6d7", ""},
    {TWO_KNIGHTS, "Nd7", "", "Illegal move (ambiguous): Nd7"},
    {TWO_KNIGHTS, "N9d7", "", "Illegal move (unrecognizable): N9d7"},
    {AFTER_E4_D5, "exd5", "e4d5", ""},
    {AFTER_E4_D5, "ed5", "e4d5", ""},
    {AFTER_E4_D5, "cxd5", "", "Illegal move: cxd5"},
    {AFTER_E4_D5, "Qxd5", "", "Illegal move: Qxd5"},
    {PAWN_AND_BISHOP, "bxc3", "b2c3", ""},
    {PAWN_AND_BISHOP, "b3", "b2b3", ""},
    {PAWN_AND_BISHOP, "bb5", "f1b5", ""},
    {PAWN_AND_BISHOP, "Bb5", "f1b5", ""},
    {PAWN_TAKES_B3, "a2xb", "a2b3", ""},
    {PAWN_TAKES_B3, "axb3", "a2b3", ""},
    {PAWN_TAKES_B3, "a3", "a2a3", ""},
    {KNIGHT_CHECK, "Nf3+", "g1f3", ""},
    {KNIGHT_CHECK, "Ne2+", "", "Illegal move: Ne2+"},
    {PINNED_KNIGHT, "Nf3", "g1f3", ""},
    {PINNED_KNIGHT, "Ndf3", "", "Illegal move: Ndf3"},
};

TEST(San, TokensAgainstPositions) {
  for (const SanCase& c : SAN_CASES) {
    SCOPED_TRACE(std::string(c.fen) + " / " + c.token);
    int side = setUpPosition(c.fen);
    ASSERT_GE(side, 0);
    // A new log for each row keeps a message from an earlier row out of this row's comparison.
    std::string log = freshGameLog();
    int8_t boardBefore[64];
    std::memcpy(boardBefore, pos.board, sizeof boardBefore);
    uint64_t keyBefore = pos.hashKey;
    int plyBefore = pos.ply;

    ScoredMove result = {0, 0};
    bool ok = parseSan(c.token, 1, side, &result);
    // An empty expected move marks a row that must fail.
    EXPECT_EQ(ok, c.move[0] != '\0');
    if (ok) {
      EXPECT_EQ(moveString(result.move), c.move);
      ScoredMove generated;
      // ASSERT_TRUE leaves the whole test, so the remaining rows are not run if the expected move
      // is not found.
      ASSERT_TRUE(findLegalMove(c.move, side, &generated));
      // Compares the entire move word, since equal move text does not prove equal flags.
      EXPECT_EQ(result.move, generated.move) << "flags of the generated move";
    }
    // A log file that does not exist counts as empty, so silent rows pass whether or not one was
    // created.
    std::string logged = fileExists(log) ? readFile(log) : "";
    if (c.logText[0])
      EXPECT_NE(logged.find(c.logText), std::string::npos) << logged;
    else
      EXPECT_EQ(logged, "");
    EXPECT_EQ(std::memcmp(boardBefore, pos.board, sizeof boardBefore), 0);
    EXPECT_EQ(pos.hashKey, keyBefore);
    EXPECT_EQ(pos.ply, plyBefore);
  }
}

// Castling and en passant read from either notation are the generated moves with
// their flags, so that make and unmake move the rook and take the right pawn.
TEST(San, FlaggedMovesInGamePlay) {
  // En passant is available only directly after the double step, so d7d5 comes last, beside the
  // pawn on e5. The castling line moves the g1 knight and f1 bishop out of the king's way. Both
  // sequences have an even number of moves, leaving White to move.
  struct {
    std::vector<std::string> before;
    const char* token;
    Move flag;
  } cases[] = {
      {{"e2e4", "a7a6", "e4e5", "d7d5"}, "exd6", EP_FLAG},
      {{"e2e4", "a7a6", "e4e5", "d7d5"}, "e5d6", EP_FLAG},
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"}, "O-O", CASTLE_FLAG},
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"}, "e1g1", CASTLE_FLAG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    int side = setUpPosition();
    ASSERT_TRUE(playCoordinateMoves(c.before, side));
    ScoredMove result;
    ASSERT_TRUE(parseSan(c.token, 1, side, &result));
    EXPECT_TRUE(result.move & c.flag);
  }
}

}  // namespace
