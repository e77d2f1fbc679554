// setboard: whole FEN records, good ones set every field, bad ones change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend_dialogue.h"

namespace {

const std::string INITIAL_BOARD = boardText(INITIAL_PLACEMENT) + "\n";

// Unlike the constant above it, this has no trailing newline, so the expected texts that use it
// add the line ends themselves.
const std::string AFTER_E4_BOARD = boardText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");

// After 1. e4 the record is given; the reply and then the board as it stands.
std::string afterSetboard(const std::string& record) {
  // The force keeps the engine from answering e2e4, so the position before setboard is known. It
  // also differs from the initial one, so a refusal that reset the board would show. The record
  // must hold no newline, or its tail would be read as further commands.
  RunResult r = runTarvelInput("xboard\nforce\ne2e4\nsetboard " + record + "\nboard\nquit\n");
  return xboardDialogue(r.out);
}

TEST(FrontendSetboard, MalformedRecordsAreRefusedAndChangeNothing) {
  // The first three stop before the en passant field, since only the counters may be left out.
  // Next come wrong rank counts and widths: nine pawns fill nine files, seven pawns only seven.
  // After 1. e4 the en passant square can only be e3, so e6 and e4 fail by rank, and d3 fails
  // because no white pawn stands on d4. A half-move counter of 0 is fine, a move number of 0 is
  // not.
  const char* records[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
      "8/8/8/8/8/8/8/8/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/4K3/8/8 w - - 0 1",
      "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KX - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6 0 1",
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4 0 1",
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq d3 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    // The board output is compared for the placement, and e7e5 is accepted only if Black is still
    // to move, so the turn must survive the refusal too.
    RunResult r = runTarvelInput(std::string("xboard\nforce\ne2e4\nsetboard ") + record +
                                 "\nboard\ne7e5\nquit\n");
    EXPECT_EQ(xboardDialogue(r.out),
              std::string("\n\ne2e4\nError (bad FEN): ") + record + "\n" +
                  boardText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR") + "\ne7e5\n\n");
  }
}

// Well-formed records of positions no game can reach: refused as a whole.
TEST(FrontendSetboard, ImpossiblePositionsAreRefusedAndChangeNothing) {
  // The records without a note have no king at all, two white kings, no white king, a pawn on the
  // eighth or first rank, and nine white pawns.
  const char* records[] = {
      "8/8/8/8/8/8/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
      "4k3/8/8/8/8/8/8/8 b - - 0 1",
      "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/8/p3K3 b - - 0 1",
      "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",  // Black, not to move, is in check
      "8/8/8/3kK3/8/8/8/8 b - - 0 1",     // kings side by side
      "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",
      "4k3/8/8/8/8/N7/PPPPPPPP/RNBQKBNR w - - 0 1",  // 17 white men
      "rnbqkbnr/pppppppp/n7/8/8/8/8/4K3 w - - 0 1",  // 17 black men
      "4k3/8/8/8/8/8/PPPPPPP1/QQQ1K3 w - - 0 1",     // 7 pawns, 2 extra queens
      "4k3/8/8/8/8/8/PPPPPPPP/4KNNN w - - 0 1",      // 8 pawns and a third knight
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    // This refusal does not repeat the record, unlike the one for a malformed FEN, so the two
    // kinds of error cannot be confused here.
    EXPECT_EQ(afterSetboard(record),
              "\n\ne2e4\nError (illegal position)\n" + AFTER_E4_BOARD + "\n\n");
  }
}

// Promotions make more than the initial pieces: legal while the pawns that
// became them are missing.
TEST(FrontendSetboard, PositionsTheRulesAllowAreAccepted) {
  // Each piece beyond the initial set needs a missing pawn: two queens with seven pawns use up the
  // one that is gone, and seven knights are five extra against eight missing pawns.
  const char* placements[] = {
      "4k3/8/8/8/8/8/8/QQQQK3 w - - 0 1",
      "4k3/8/8/8/8/8/PPPPPPP1/QQ2K3 w - - 0 1",
      "4k3/pppppp2/8/8/8/8/8/bbb1K3 w - - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1",
      "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1",  // the side to move may be in check
      "nnnnknnn/8/8/8/8/8/8/NNNNKNNN w - - 0 1",
  };
  for (const char* record : placements) {
    SCOPED_TRACE(record);
    // Copies the characters up to the first blank, which leaves the placement field. A record
    // without a blank would make strchr return null and the range invalid.
    std::string placement(record, std::strchr(record, ' '));
    EXPECT_EQ(afterSetboard(record), "\n\ne2e4\n\n" + boardText(placement) + "\n\n");
  }
}

// The protocol sends the record on setboard's own line; typed at the console, it
// may come on the next line like the arguments of the other commands.
TEST(FrontendSetboard, RecordOnTheNextLine) {
  // An empty next line still counts as the record: it is refused with nothing after the colon, and
  // the board command behind it is read normally.
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  } cases[] = {
      {"record on the next line", "setboard\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\nboard\n",
       "\n" + boardText("4k3/8/8/8/8/8/8/4K3") + "\n"},
      {"blanks after the word", "setboard  \t\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\nboard\n",
       "\n" + boardText("4k3/8/8/8/8/8/8/4K3") + "\n"},
      {"an empty next line", "setboard\n\nboard\n",
       "Error (bad FEN): \n" + boardText(INITIAL_PLACEMENT) + "\n"},
      {"a bad record on the next line", "setboard\n8/8\nboard\n",
       "Error (bad FEN): 8/8\n" + boardText(INITIAL_PLACEMENT) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runTarvelInput("xboard\n" + c.input + "quit\n");
    EXPECT_EQ(xboardDialogue(r.out), "\n" + c.expected + "\n");
  }
}

struct GoodCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(FrontendSetboard, RecordsSetSideCastlingEnPassantAndCounters) {
  // The prompt reveals the side to move: it turns from Blanc to Noir after the record, while its
  // number stays 1 even though the record says move 40.
  GoodCase cases[] = {
      {"side to move at the console", "setboard 4k3/8/8/8/8/8/8/4K3 b - - 0 40\nboard\n",
       "Blanc (1): \nNoir (1): " + boardText("4k3/8/8/8/8/8/8/4K3") + "\nNoir (1): \n"},
      {"counters are optional", "setboard 4k3/8/8/8/8/8/8/4K3 b - -\n",
       "Blanc (1): \nNoir (1): \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runTarvelInput(c.input + "quit\n");
    EXPECT_EQ(dialogue(r.out), c.expected);
  }
  // These fields do not appear in the board text, so moves probe them. With Kq, e1c1 is refused
  // and White may still play e1g1. In the missing-rook case the rook reaches h1 by g1h1, yet e1g1
  // stays refused because the right was already dropped. A half-move counter of 99 becomes 100
  // with the quiet a1a2, which draws the game.
  struct ForceCase {
    const char* name;
    std::string input;
    std::string expected;
  } forceCases[] = {
      {"castling field", "setboard r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1\ne1c1\ne1g1\ne8g8\ne8c8\n",
       "\nIllegal move: e1c1\ne1g1\nIllegal move: e8g8\ne8c8\n"},
      {"no castling", "setboard r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1\ne1g1\n",
       "\nIllegal move: e1g1\n"},
      {"rights whose rook is missing are dropped",
       "setboard r3k3/8/8/8/8/8/8/R3K1R1 w KQq - 0 1\ng1h1\na8b8\ne1g1\ne1c1\n",
       "\ng1h1\na8b8\nIllegal move: e1g1\ne1c1\n"},
      {"en passant for White", "setboard 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1\ne5d6\nboard\n",
       "\ne5d6\n" + boardText("4k3/8/3P4/8/8/8/8/4K3") + "\n"},
      {"no en passant without the field", "setboard 4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1\ne5d6\n",
       "\nIllegal move: e5d6\n"},
      {"en passant for Black", "setboard 4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1\ne4d3\nboard\n",
       "\ne4d3\n" + boardText("4k3/8/8/8/8/3p4/8/4K3") + "\n"},
      {"half-move counter", "setboard 7k/8/8/8/8/8/8/R6K w - - 99 80\na1a2\n",
       "\na1a2\n1/2-1/2\n\n"},
  };
  for (const auto& c : forceCases) {
    SCOPED_TRACE(c.name);
    // In force mode the engine plays no move of its own, so the input can supply the moves of both
    // sides in turn.
    RunResult r = runTarvelInput("xboard\nforce\n" + c.input + "quit\n");
    EXPECT_EQ(xboardDialogue(r.out), "\n\n" + c.expected + "\n");
  }
}

}  // namespace
