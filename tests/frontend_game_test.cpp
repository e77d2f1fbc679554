// The game flow as a user types it: moves, refusals, game ends, draws, undo.
#include <gtest/gtest.h>

#include "frontend_dialogue.h"
#include "position/drawrules.h"
#include "support/engine_setup.h"

namespace {

// Runs each case in force mode, so the program plays no moves of its own and accepted moves simply
// come back as an echo. The two opening words, xboard and force, are each answered by an empty
// line that runDialogueCases adds itself, so a case's expected text starts at the reply to its own
// first word. Each case gets its own program run and log directory, so no position carries over to
// the next.
void runForceCases(const std::vector<DialogueCase>& cases) {
  runDialogueCases("xboard\nforce\n", cases);
}

// The board reply is the eight rows followed by one empty line, which boardText leaves out.
std::string boardOf(const std::string& placement) { return boardText(placement) + "\n"; }

// The reply tells two kinds of refusal apart. The "(parsing)" text answers a move whose
// from-square holds no piece of the side to move, or whose target holds one of its own. Plain
// "Illegal move" answers a move the piece cannot make, and also one that leaves the king in check;
// that last reason shows just in the log, as "met en echec". A leading newline in an expected text
// is the empty reply to setboard.
TEST(FrontendGame, IllegalMoveReplies) {
  runForceCases({
      {"no such move", "e2e5\n", "Illegal move: e2e5\n", {"Blanc (1): e2e5", "Illegal move: e2e5"}},
      {"no piece on the square",
       "e3e4\n",
       "Illegal move (parsing): e3e4\n",
       {"Blanc (1): e3e4", "Illegal move (parsing): e3e4"}},
      {"own piece on the target", "d1d2\n", "Illegal move (parsing): d1d2\n", {}},
      {"blocked pawn",
       "e2e4\ne7e5\ne4e5\n",
       "e2e4\ne7e5\nIllegal move: e4e5\n",
       {"Blanc (1): e2e4", "Noir (1): e7e5", "Blanc (2): e4e5", "Illegal move: e4e5"}},
      {"pinned bishop",
       "setboard 4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1\ne2d3\n",
       "\nIllegal move: e2d3\n",
       {"Coup ill\xc3\xa9gale, met en echec: e2d3"}},
      {"king into check",
       "setboard 4k3/4r3/8/8/8/8/8/3K4 w - - 0 1\nd1e1\nd1d2\n",
       "\nIllegal move: d1e1\nd1d2\n",
       {"Coup ill\xc3\xa9gale, met en echec: d1e1"}},
      {"promotion needs its lower-case letter",
       "setboard 4k3/1P6/8/8/8/8/8/R3K3 w - - 0 1\nb7b8\nb7b8Q\nb7b8n\nboard\n",
       "\nIllegal move: b7b8\nIllegal move: b7b8Q\nb7b8n\n" + boardOf("1N2k3/8/8/8/8/8/8/R3K3"),
       {"Illegal move: b7b8", "Illegal move: b7b8Q"}},
      {"short words are no moves under the protocol",
       "e\ne2\ne2e\n",
       "Error (unknown command): e\nError (unknown command): e2\nError (unknown command): e2e\n",
       {}},
      {"black moves for white", "e7e5\n", "Illegal move (parsing): e7e5\n", {}},
  });
}

// A result is announced after the move that brings it about, never after setboard, so each drawn
// set-up needs a move first. Mate and stalemate print their reason in braces; the other draws
// print a bare 1/2-1/2 and an empty line. The fifty-move count runs in half-moves: from 98, a1a2
// and h8g8 make 100 and draw, while from 99 the capture g1g8 starts it again. In the repetition
// case the initial position counts as the first occurrence, so the eighth half-move brings the
// third.
TEST(FrontendGame, GameEnds) {
  runForceCases({
      {"fool's mate",
       "f2f3\ne7e5\ng2g4\nd8h4\na2a3\n",
       "f2f3\ne7e5\ng2g4\nd8h4\n0-1 {Black mates}\nIllegal move: a2a3\n",
       {"Noir (2): d8h4", "0-1 {Black mates}", "Coup ill\xc3\xa9gale, met en echec: a2a3"}},
      {"scholar's mate",
       "e2e4\ne7e5\nf1c4\nb8c6\nd1h5\ng8f6\nh5f7\n",
       "e2e4\ne7e5\nf1c4\nb8c6\nd1h5\ng8f6\nh5f7\n1-0 {White mates}\n",
       {"1-0 {White mates}"}},
      {"stalemate",
       "setboard 7k/8/6K1/5Q2/8/8/8/8 w - - 0 1\nf5f7\n",
       "\nf5f7\n1/2-1/2 {Stalemate}\n",
       {"1/2-1/2 {Stalemate}"}},
      {"fifty moves",
       "setboard 7k/8/8/8/8/8/8/R6K w - - 98 60\na1a2\nh8g8\n",
       "\na1a2\nh8g8\n1/2-1/2\n\n",
       {"Noir (1): h8g8", "1/2-1/2", ""}},
      {"a capture resets the fifty-move count",
       "setboard 6rk/8/8/8/8/8/8/R5RK w - - 99 60\ng1g8\nh8g8\n",
       "\ng1g8\nh8g8\n",
       {}},
      {"two knights against a bare king",
       "setboard 7k/8/8/8/8/8/8/NN5K w - - 0 1\na1b3\n",
       "\na1b3\n1/2-1/2\n\n",
       {"1/2-1/2"}},
      {"two knights against a queen play on",
       "setboard 6qk/8/8/8/8/8/8/NN5K w - - 0 1\na1b3\n",
       "\na1b3\n",
       {}},
      // Below a rook each is a draw only where no mate is possible at all.
      {"bishop against a bare king",
       "setboard 7k/8/8/8/8/8/8/1B5K w - - 0 1\nh1g1\n",
       "\nh1g1\n1/2-1/2\n\n",
       {}},
      {"bishops on squares of one colour",
       "setboard 6bk/8/8/8/8/8/8/1B5K w - - 0 1\nh1g1\n",
       "\nh1g1\n1/2-1/2\n\n",
       {}},
      {"bishops on squares of both colours play on",
       "setboard 5b1k/8/8/8/8/8/8/1B5K w - - 0 1\nh1g1\n",
       "\nh1g1\n",
       {}},
      {"bishop against knight plays on",
       "setboard 6nk/8/8/8/8/8/8/1B5K w - - 0 1\nh1g1\n",
       "\nh1g1\n",
       {}},
      {"rook against knight plays on",
       "setboard 6nk/8/8/8/8/8/8/R6K w - - 0 1\nh1g1\n",
       "\nh1g1\n",
       {}},
      {"capture of the last pawn",
       "setboard 7k/8/8/8/8/8/6p1/6K1 w - - 0 1\ng1g2\n",
       "\ng1g2\n1/2-1/2\n\n",
       {}},
      {"threefold repetition",
       "g1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n",
       "g1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n1/2-1/2\n\n",
       {"1/2-1/2"}},
  });
}

// The same placement with other castling rights is another position: the rooks'
// shuffle loses both king-side rights, so only the later recurrences count.
TEST(FrontendGame, RepetitionComparesCastlingRights) {
  // After half-moves 2, 6, 10 and 14 both king's knights are out and the rooks at home. The first
  // of these still has all castling rights, so the three equal positions are those after 6, 10 and
  // 14, and the draw falls on the last move. Comparing placements alone would already draw after
  // half-move 10.
  std::string moves[] = {"g1f3", "g8f6", "h1g1", "h8g8", "g1h1", "g8h8", "f3g1",
                         "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6"};
  std::string input, expected;
  for (const auto& m : moves) {
    input += m + "\n";
    expected += m + "\n";
  }
  runForceCases({{"rights differ", input, expected + "1/2-1/2\n\n", {}}});
  // Without the last two half-moves no position has come up three times with equal rights.
  std::string shorter, shorterExpected;
  // Twelve half-moves end on the initial placement for the third time, counting the start, but the
  // start had full rights, so it counts as the second and no result line may appear.
  for (int i = 0; i < 12; i++) {
    shorter += moves[i] + "\n";
    shorterExpected += moves[i] + "\n";
  }
  runForceCases({{"not yet", shorter, shorterExpected, {}}});
}

// Which rule draws: the fifty-move count, material that cannot mate (not a knight
// against a bishop, nor two knights against more than a bare king).
TEST(FrontendGame, DrawByRuleNamesTheRule) {
  // The rook in the first two rows rules out a draw by material, so they test the fifty-move limit
  // alone: 100 half-moves draw, 99 do not. The other rows keep the count at 0, so material alone
  // decides.
  const struct {
    const char* fen;
    DrawRule rule;
  } cases[] = {
      {"8/8/4k3/8/8/3K4/8/7R w - - 100 80", DRAW_BY_FIFTY_MOVES},
      {"8/8/4k3/8/8/3K4/8/7R w - - 99 80", NO_DRAW},
      {"8/8/4k3/8/8/3K4/8/6B1 w - - 0 1", DRAW_BY_MATERIAL},
      {"8/8/4k1b1/8/8/3K4/8/6N1 w - - 0 1", NO_DRAW},
      {"8/8/4k3/8/8/3K4/8/5NN1 w - - 0 1", DRAW_BY_MATERIAL},
      {"8/8/4k1b1/8/8/3K4/8/5NN1 w - - 0 1", NO_DRAW},
      {"8/8/4k3/8/8/3K4/4P3/8 w - - 0 1", NO_DRAW},
  };
  // drawByRule takes no argument and judges the position just set up, so a FEN that fails to load
  // must end the test before the check.
  for (const auto& c : cases) {
    ASSERT_GE(setUpPosition(c.fen), 0) << c.fen;
    EXPECT_EQ(drawByRule(), c.rule) << c.fen;
  }
}

// An undo that takes a move back prints nothing, while one with nothing to take back answers with
// an empty line; the expected texts count these lines. The board command shows that the pieces are
// back, and a further move shows what the board cannot: e5d6 accepted again proves the en passant
// right, and e1c1 after the undone e1g1 proves the castling right.
TEST(FrontendGame, UndoRestoresEverything) {
  const std::string afterE4D5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR";
  runForceCases({
      {"capture", "e2e4\nd7d5\ne4d5\nundo\nboard\n", "e2e4\nd7d5\ne4d5\n" + boardOf(afterE4D5), {}},
      {"en passant, then the right to take it again",
       "e2e4\na7a6\ne4e5\nd7d5\ne5d6\nundo\nboard\nh2h3\na6a5\nundo\nundo\ne5d6\nboard\n",
       "e2e4\na7a6\ne4e5\nd7d5\ne5d6\n" +
           boardOf("rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR") + "h2h3\na6a5\ne5d6\n" +
           boardOf("rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR"),
       {}},
      {"castling and its rights",
       "setboard r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\ne1g1\nundo\ne1c1\nundo\nboard\n",
       "\ne1g1\ne1c1\n" + boardOf("r3k2r/8/8/8/8/8/8/R3K2R"),
       {}},
      {"promotion with capture",
       "setboard 1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1\na7b8q\nundo\nboard\na7a8r\nboard\n",
       "\na7b8q\n" + boardOf("1r2k3/P7/8/8/8/8/8/4K3") + "a7a8r\n" +
           boardOf("Rr2k3/8/8/8/8/8/8/4K3"),
       {}},
      {"nothing to take back", "undo\nundo\ne2e4\n", "\n\ne2e4\n", {}},
      {"remove takes back two",
       "e2e4\ne7e5\nremove\nboard\n",
       "e2e4\ne7e5\n\n" + boardOf(INITIAL_PLACEMENT),
       {"Command: remove"}},
      {"not past a set-up",
       "e2e4\nsetboard 4k3/8/8/8/8/8/8/4K3 w - - 0 1\nundo\nremove\nboard\n",
       "e2e4\n\n\n\n" + boardOf("4k3/8/8/8/8/8/8/4K3"),
       {}},
      {"not past the end of edit mode",
       "e2e4\nedit\nxa2\n.\nundo\nboard\ne7e5\n",
       "e2e4\n\n\n\n\n" + boardOf("rnbqkbnr/pppppppp/8/8/4P3/8/1PPP1PPP/RNBQKBNR") + "e7e5\n",
       {}},
      // white and black set the side to move, not who made the last move: undo takes
      // it back for the side whose piece stands on its to-square.
      {"after black, White's move",
       "e2e4\nblack\nundo\nboard\ne2e4\n",
       "e2e4\n\n" + boardOf(INITIAL_PLACEMENT) + "e2e4\n",
       {}},
      {"after white, two Black moves",
       "e2e4\ne7e5\nblack\nd7d5\nundo\nundo\nwhite\nboard\n",
       "e2e4\ne7e5\n\nd7d5\n\n" + boardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"),
       {}},
  });
}

// A double step gives the right to take en passant once; a position edited by hand
// has no double step behind it.
TEST(FrontendGame, EnPassantRightAfterADoubleStepOnly) {
  // White's e2e4 passes the black pawn on d4, which may answer d4e3. The later cases keep both
  // pawns in place and Black to move, so just the lost right can explain the refusal. Edit mode is
  // left at once without changing a piece, and even that ends the right.
  const std::string setup = "setboard 4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1\ne2e4\n";
  runForceCases({
      {"taken at once", setup + "d4e3\n", "\ne2e4\nd4e3\n", {}},
      {"gone after edit mode", setup + "edit\n.\nd4e3\n", "\ne2e4\n\n\nIllegal move: d4e3\n", {}},
      {"gone after a move in between",
       setup + "e8d8\ne1d1\nd4e3\n",
       "\ne2e4\ne8d8\ne1d1\nIllegal move: d4e3\n",
       {}},
  });
}

// Without xboard the program prompts before each word it reads, and the number in the prompt goes
// up after Black's move. A refused word leaves side and number as they were, so Noir (2) appears
// twice.
TEST(FrontendGame, ConsolePromptsAndMoveNumbers) {
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput("force\ne2e4\ne7e5\ng1f3\nbogus\nquit\n", dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dialogue(r.out),
            "Blanc (1): \nBlanc (1): e2e4\nNoir (1): e7e5\nBlanc (2): g1f3\n"
            "Noir (2): Illegal move: bogus\nNoir (2): \n");
  // The force flag is logged before the word is carried out: the entry for force still shows 0,
  // and the 1 appears with e2e4.
  expectLogInOrder(logLines(dir),
                   {"entree: force", "force = 0", "Command: force", "entree: e2e4", "force = 1",
                    "Blanc (1): e2e4", "Noir (1): e7e5", "Blanc (2): g1f3", "Noir (2): bogus"});
}

// Rows run from the eighth rank down to the first, with a sign on each square: minus for Black,
// plus for White and for empty squares. The codes are those of boardText, pawn 1 to king 6.
TEST(FrontendGame, QuitLogsTheBoardRows) {
  std::string dir = makeScratchDir();
  runTarvelInput("quit\n", dir);
  std::string log = readFile(dir + "/game.001");
  std::string rows =
      "-4-2-3-5-6-3-2-4\n-1-1-1-1-1-1-1-1\n+0+0+0+0+0+0+0+0\n+0+0+0+0+0+0+0+0\n"
      "+0+0+0+0+0+0+0+0\n+0+0+0+0+0+0+0+0\n+1+1+1+1+1+1+1+1\n+4+2+3+5+6+3+2+4\n";
  // The whole file is compared, so one extra log line fails the test.
  EXPECT_EQ(log, "entree: quit\nforce = 0\n" + rows + "\nCommand: quit\n");
}

}  // namespace
