// The UCI dialogue of the built program, scripted standard input against exact
// standard output: each command and its reply, the refusals, stop and quit during a
// search, long move lists, the book, and tarvel bench on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "frontend/gamestate.h"
#include "frontend_dialogue.h"
#include "position/movetext.h"
#include "position/types.h"
#include "support/engine_setup.h"
#include "support/long_game.h"
#include "support/run_program.h"

namespace {

// The whole answer to uci on a start without arguments. runUci sends uci ahead of each script, so
// a test that compares complete output puts this text in front of its own expectation. The
// defaults are part of the text: a new option or another default changes every such comparison.
const std::string IDENTITY =
    "id name Tarvel 2.2.1\n"
    "id author the Tarvel developers\n"
    "option name Hash type spin default 1 min 1 max 2047\n"
    "option name Threads type spin default 1 min 1 max 1\n"
    "option name OwnBook type check default true\n"
    "option name Game Log type check default false\n"
    "option name Clear Hash type button\n"
    "option name MultiPV type spin default 1 min 1 max 16\n"
    "option name UCI_LimitStrength type check default false\n"
    "option name UCI_Elo type spin default 1800 min 600 max 1800\n"
    "option name Search type combo default Classic var Classic var Modern\n"
    "uciok\n";

// What follows the console prompt, which ends the start-up lines; the UCI lines start
// on a line of their own.
std::string uciDialogue(const std::string& out) {
  // Both the prompt and the newline after it must be there. Text shorter than the prompt simply
  // compares unequal, and the marker returned in its place makes the caller's comparison fail with
  // the real output visible.
  std::string text = dialogue(out);
  const std::string prompt = "Blanc (1): \n";
  if (text.compare(0, prompt.size(), prompt) != 0) return "<no prompt line>" + text;
  return text.substr(prompt.size());
}

// Nodes, speed and time belong to the search and the machine; the dialogue is the rest.
std::string maskFigures(const std::string& text) {
  // Depth, score and variation stay in the text and are still compared exactly. For example "nodes
  // 21 nps 7000 time 3 pv e2e4" becomes "nodes _ nps _ time _ pv e2e4". The expression is static
  // so that it is compiled once.
  static const std::regex figures("(nodes|nps|time) [0-9]+");
  return std::regex_replace(text, figures, "$1 _");
}

// The end of input reads as quit, which also stops a search: a script whose search is
// to end by its own limits waits for the bestmove before the rest is sent.
RunResult runUci(const std::string& script, const std::string& dir = "",
                 const std::string& afterBestmove = "") {
  // The script goes in behind uci, so that uci is the first word the program reads, which is what
  // selects the protocol. With afterBestmove empty, the whole script is sent and the input then
  // ends.
  RunOptions options;
  options.input = "uci\n" + script;
  options.workDir = dir;
  options.timeoutSeconds = 120;
  if (!afterBestmove.empty()) {
    // The rest of the input is held back until the output shows bestmove, so neither a later
    // command nor the end of input can cut the search short.
    options.awaitOutput = "bestmove";
    options.inputAfterOutput = afterBestmove;
  }
  return runTarvel(options);
}

// One script and its complete expected reply. The title is used in failure messages only.
struct DialogueCase {
  const char* title;
  const char* input;
  const char* output;  // after the identity lines; figures masked
};

// Each case runs in a process of its own, so options and positions carry over within a script but
// not to the next case. In the refused positions, the closing go answers e7e5, a move for Black:
// the position after e2e4 still stands. Had a refused list been applied up to its bad third move,
// e2e4 e7e5 would have left White to move.
const DialogueCase DIALOGUE[] = {
    {"quiet commands and isready",
     "isready\ndebug on\nregister later\nucinewgame\nstop\n"
     "ponderhit\njoho isready\n\nquit\n",
     "readyok\nreadyok\n"},
    {"options",
     "setoption name Hash value 4\nsetoption name hash VALUE 2\n"
     "setoption name Hash value 0\nsetoption name Hash value 2048\n"
     "setoption name Hash value 12abc\nsetoption name OwnBook value maybe\n"
     "setoption name OwnBook value False\nsetoption name clear hash\n"
     "setoption name Game Log value yes\n"
     "setoption name Ponder value true\nsetoption Hash value 3\nsetoption name Threads value 1\n"
     "setoption name threads value 2\nisready\n",
     "info string Hash refused: 0 (1 to 2047 megabytes)\n"
     "info string Hash refused: 2048 (1 to 2047 megabytes)\n"
     "info string Hash refused: 12abc (1 to 2047 megabytes)\n"
     "info string OwnBook refused: maybe (true or false)\n"
     "info string Game Log refused: yes (true or false)\n"
     "info string no option named Ponder\n"
     "info string setoption refused: name expected\n"
     "info string Threads refused: 2 (1 to 1)\n"
     "readyok\n"},
    {"the search option",
     "setoption name Search value Modern\nsetoption name search value classic\n"
     "setoption name Search value Fast\nsetoption name Search value\nisready\n",
     "info string Search refused: Fast (Classic or Modern)\n"
     "info string Search refused:  (Classic or Modern)\n"
     "readyok\n"},
    {"refused positions leave the last one standing",
     "position startpos moves e2e4\nposition\nposition middle\nposition startpos e2e4\n"
     "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1\nposition fen\n"
     "position startpos moves e2e4 e7e5 e1e3\nposition startpos moves e2e4 e7e5 e2\n"
     "position startpos moves e2e4 e7e5 d2d4x\nposition startpos moves e7e5\n"
     "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8\n"
     "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8Q\n"
     "go depth 1\n",
     "info string position refused: startpos or fen expected\n"
     "info string position refused: startpos or fen expected\n"
     "info string position refused: moves expected, not e2e4\n"
     "info string position refused: bad FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - "
     "0 1\"\n"
     "info string position refused: bad FEN \"\"\n"
     "info string position refused: illegal move e1e3 (move 3 of the list)\n"
     "info string position refused: malformed move e2 (move 3 of the list)\n"
     "info string position refused: malformed move d2d4x (move 3 of the list)\n"
     "info string position refused: illegal move e7e5 (move 1 of the list)\n"
     "info string position refused: illegal move a7a8 (move 1 of the list)\n"
     "info string position refused: malformed move a7a8Q (move 1 of the list)\n"
     // The new best line, the end of the iteration and the line before bestmove.
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "bestmove e7e5\n"},
    {"a mate in one, in moves", "position fen 7k/5Q2/6K1/8/8/8/8/8 w - - 0 1\ngo depth 3\n",
     "info depth 1 score cp 950 nodes _ nps _ time _ pv g6f5\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv f7h7\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv f7h7\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv f7h7\n"
     "bestmove f7h7\n"},
    {"mated in one: negative", "position fen 7k/8/5K2/8/8/8/8/6Q1 b - - 0 1\ngo\n",
     "info depth 1 score cp -930 nodes _ nps _ time _ pv h8h7\n"
     "info depth 1 score cp -930 nodes _ nps _ time _ pv h8h7\n"
     "info depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "info depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "info depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "bestmove h8h7\n"},
    {"promotion letter", "position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1\ngo depth 1\n",
     "info depth 1 score cp 890 nodes _ nps _ time _ pv a7a8q\n"
     "info depth 1 score cp 890 nodes _ nps _ time _ pv a7a8q\n"
     "info depth 1 score cp 890 nodes _ nps _ time _ pv a7a8q\nbestmove a7a8q\n"},
    {"castling as the king's move, in and out",
     "position fen 8/8/8/8/4ppp1/3Bpk1P/7P/4K2R w K - 0 1\ngo depth 2\n"
     "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 f1e1\ngo depth 1\n"
     "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1h1\n",
     "info depth 1 score cp 253 nodes _ nps _ time _ pv h3g4 e4d3\n"
     "info depth 1 score cp 603 nodes _ nps _ time _ pv h1f1 f3g2 d3e4\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv e1g1\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv e1g1\n"
     "info depth 1 score mate 1 nodes _ nps _ time _ pv e1g1\n"
     "bestmove e1g1\n"
     "info depth 1 score cp -36 nodes _ nps _ time _ pv d7d5 e4d5\n"
     "info depth 1 score cp 34 nodes _ nps _ time _ pv e8g8\n"
     "info depth 1 score cp 34 nodes _ nps _ time _ pv e8g8\n"
     "info depth 1 score cp 34 nodes _ nps _ time _ pv e8g8\n"
     "bestmove e8g8\n"
     "info string position refused: illegal move e1h1 (move 7 of the list)\n"},
    {"no legal move: checkmate and stalemate",
     "position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1\ngo\n"
     "position fen k7/8/1Q6/8/8/8/8/K7 b - - 0 1\ngo wtime 1000 btime 1000\n",
     "info depth 0 score mate 0\nbestmove 0000\ninfo depth 0 score cp 0\nbestmove 0000\n"},
    {"one legal move under go infinite: bestmove only after stop",
     "position fen 7k/8/5K2/8/8/8/8/6Q1 b - - 0 1\ngo infinite\nisready\nstop\nisready\n",
     "info depth 1 score cp -930 nodes _ nps _ time _ pv h8h7\n"
     "info depth 1 score cp -930 nodes _ nps _ time _ pv h8h7\n"
     "info depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "info depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "readyok\ninfo depth 2 score mate -1 nodes _ nps _ time _ pv h8h7 g1g7\n"
     "bestmove h8h7\nreadyok\n"},
    {"commands sent during a search wait for its end",
     "position startpos\ngo depth 2\nposition startpos moves e2e4\nisready\ngo depth 1\n"
     "stop\nquit\n",
     "info depth 1 score cp 53 nodes _ nps _ time _ pv e2e4\n"
     "info depth 1 score cp 53 nodes _ nps _ time _ pv e2e4\n"
     "info depth 2 score cp 0 nodes _ nps _ time _ pv e2e4 e7e5\n"
     "info depth 2 score cp 0 nodes _ nps _ time _ pv e2e4 e7e5\n"
     "info depth 2 score cp 0 nodes _ nps _ time _ pv e2e4 e7e5\n"
     "bestmove e2e4\nreadyok\n"
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
     "bestmove e7e5\n"},
};

// The comparison covers the full text, so an extra line, a missing one or a changed order fails as
// surely as a wrong word. A change to the evaluation or the search can alter the scores and lines
// expected in the table.
TEST(UciDialogue, EachCommandAndItsReply) {
  for (const DialogueCase& c : DIALOGUE) {
    SCOPED_TRACE(c.title);
    RunResult run = runUci(c.input);
    // None of the scripts has to end with quit, since the end of input must also close the program
    // with code 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(maskFigures(uciDialogue(run.out)), IDENTITY + c.output);
  }
}

// Under the protocol it is a word the engine does not know; at the console, a move.
TEST(UciDialogue, UciAfterAnotherFirstWordIsNoUci) {
  // The first word settles the mode for the session. After xboard the program reports uci as an
  // unknown command.
  RunResult run = runTarvelInput("xboard\nuci\nquit\n");
  EXPECT_EQ(xboardDialogue(run.out), "\nError (unknown command): uci\n\n");
  // At the console the same word is tried as a move and refused. The move number in the prompt
  // stays at 1 because nothing was played.
  run = runTarvelInput("new\nuci\nquit\n");
  EXPECT_EQ(dialogue(run.out), "Blanc (1): \nBlanc (1): Illegal move: uci\nBlanc (1): \n");
}

// No line is empty, and each is one the dialogue sends.
void expectUciLinesOnly(const std::string& text) {
  // The match must span the whole line, so the prefix has to stand at its start. An empty line
  // fails because each alternative needs some text, and an info line that begins with neither
  // depth nor string fails too.
  static const std::regex line("(info depth|info string|bestmove|readyok|id |option |uciok).*");
  for (const std::string& l : splitLines(text))
    EXPECT_TRUE(std::regex_match(l, line)) << "\"" << l << "\" in\n" << text;
}

// A search interrupted at an unknown point has no exact expected text, so a case holds only the
// script and one fact about order.
struct StopCase {
  const char* title;
  const char* input;
  // True asks for readyok ahead of bestmove. False means that the order is not checked, not that
  // it must be the reverse.
  bool readyBeforeBestmove;
};

// Where in the search stop or quit arrives depends on the machine: the checks are on
// the shape of the reply, and on the program ending soon after a search with no end.
const StopCase STOPS[] = {
    {"stop", "position startpos\ngo infinite\nstop\nisready\n", false},
    {"isready then stop", "position startpos\ngo infinite\nisready\nstop\n", true},
    {"quit", "position startpos\ngo infinite\nquit\n", false},
    {"quit in a deep search", "position startpos\ngo depth 40\nquit\n", false},
    {"end of input", "position startpos\ngo infinite\n", false},
    {"stop after ponder",
     "position startpos moves e2e4\ngo ponder wtime 1000 btime 1000\n"
     "stop\n",
     false},
};

// The scripts are sent whole, so the interruption may arrive when the search has hardly begun. The
// reply must still hold a depth 1 line and a single bestmove, whether stop, quit or the end of
// input closed the search.
TEST(UciDialogue, StopAndQuitDuringASearchGiveOneBestmove) {
  for (const StopCase& c : STOPS) {
    SCOPED_TRACE(c.title);
    RunResult run = runUci(c.input);
    EXPECT_EQ(run.exitCode, 0);
    std::string text = uciDialogue(run.out);
    expectUciLinesOnly(text);
    EXPECT_EQ(linesStarting(text, "bestmove ").size(), 1u) << text;
    // The space after the 1 keeps depth 10 and above from counting as depth 1.
    EXPECT_FALSE(linesStarting(text, "info depth 1 ").empty()) << text;
    // A text that is not found gives npos, the largest size_t. A missing readyok therefore fails
    // the comparison below instead of passing it.
    size_t ready = text.find("readyok"), best = text.find("bestmove");
    if (c.readyBeforeBestmove) {
      EXPECT_LT(ready, best) << text;
    }
  }
}

// A ponder search becomes the go's own search at ponderhit, which its clock then ends.
TEST(UciDialogue, PonderhitTurnsPonderingIntoTheSearch) {
  // The isready is held back until bestmove appears and the input stays open till then. It is
  // therefore the movetime counted after ponderhit, not the end of input, that has to finish the
  // search.
  RunResult run =
      runUci("position startpos moves e2e4\ngo ponder movetime 100\nponderhit\n", "", "isready\n");
  EXPECT_EQ(run.exitCode, 0);
  std::string text = uciDialogue(run.out);
  expectUciLinesOnly(text);
  EXPECT_EQ(linesStarting(text, "bestmove ").size(), 1u) << text;
  // The last eight characters are "readyok" and its newline: the program still takes commands
  // after the ponder search, and nothing follows the reply.
  EXPECT_EQ(text.substr(text.size() - 8), "readyok\n") << text;
}

// Collects the numbers that follow a name, in the order printed, so back() is the figure of the
// last info line. The space before the name keeps "time" from matching inside a word such as
// "movetime".
std::vector<long long> figures(const std::string& text, const std::string& name) {
  std::vector<long long> values;
  std::regex re(" " + name + " ([0-9]+)");
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
    values.push_back(std::stoll((*it)[1]));
  return values;
}

// Checks each limit from the figures the search reports. A node limit allows some overshoot; a
// depth limit must be met exactly, neither passed nor missed.
TEST(UciDialogue, LimitsOfGo) {
  // One move is played first, so these searches are made for Black from a quiet position.
  const char* const opening = "position startpos moves d2d4";
  // Rich in captures: its shallow searches are mostly quiescence nodes, between which
  // the count passes many a multiple of 256.
  const char* const tactical =
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  // A maxNodes of -1 leaves the node count unchecked, and a maxDepth of 59 marks a case that asks
  // for no particular depth. The 256 added to a node limit is the overshoot allowed: go nodes 5000
  // may report up to 5256.
  struct {
    const char* position;
    const char* go;
    long long maxNodes, maxDepth;
  } cases[] = {
      {opening, "go nodes 5000", 5000 + 256, 59},
      {tactical, "go nodes 4000", 4000 + 256, 59},
      {opening, "go depth 3", -1, 3},
      {opening, "go depth 4 nodes 100000000", -1, 4},
      {opening, "go movetime 300", -1, 59},
      {opening, "go wtime 2000 btime 2000 winc 100 binc 100", -1, 59},
      {opening, "go wtime 60000 btime 60000 movestogo 40 depth 5", -1, 5},
      {opening, "go btime 100 wtime 100", -1, 59},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    // Here quit waits for bestmove, so the limit in the go command is what ends the search.
    RunResult run = runUci(std::string(c.position) + "\n" + c.go + "\n", "", "quit\n");
    std::string text = uciDialogue(run.out);
    EXPECT_EQ(linesStarting(text, "bestmove ").size(), 1u) << text;
    std::vector<long long> nodes = figures(text, "nodes"), depths = figures(text, "depth");
    // The checks below read the last element and the maximum, which an empty vector does not have,
    // so the test has to stop here if no info line came.
    ASSERT_FALSE(nodes.empty()) << text;
    if (c.maxNodes > 0) {
      EXPECT_LE(nodes.back(), c.maxNodes) << text;
    }
    EXPECT_LE(*std::max_element(depths.begin(), depths.end()), c.maxDepth) << text;
    // For go depth 3 the last info line must say 3. The upper limit above would also accept a
    // search that gave up at depth 2, and this check does not.
    if (c.maxDepth < 59) {
      EXPECT_EQ(depths.back(), c.maxDepth) << text;
    }
  }
  // A depth that is no number is reported instead of being read as zero. Taking the first info
  // string with at() makes a missing report fail the test by an exception rather than read past
  // the end.
  RunResult bad = runUci("position startpos\ngo depth x\n");
  EXPECT_EQ(linesStarting(uciDialogue(bad.out), "info string").at(0),
            "info string go depth without a number: ignored");
}

// The line just before bestmove carries the whole search: its nodes and its time in
// milliseconds, at least the allotment of the go; its line starts with the move played.
TEST(UciDialogue, LastInfoLineComesWithBestmove) {
  // The allotments are those of the clock tests. For 2 s with 0.1 s increment the target is 13
  // centiseconds, or 130 ms, and for movetime 700 it is 63 centiseconds, or 630 ms. With 10 ms
  // taken off for the clock's grain, the last line must show at least 120 and 620.
  struct {
    const char* go;
    // The allotment, which the search cannot end before, less the centisecond its
    // clock may lag the milliseconds by.
    long long leastMilliseconds;
  } cases[] = {
      {"go movetime 700", 630 - 10},
      {"go wtime 2000 btime 2000 winc 100 binc 100", 130 - 10},
  };
  // Gathers the times of both searches for the check after the loop. A single time may be a
  // multiple of ten by chance, so one line would prove little; the check needs just one time among
  // them that is not.
  std::vector<long long> times;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    RunResult run =
        runUci(std::string("position startpos moves d2d4\n") + c.go + "\n", "", "quit\n");
    std::vector<std::string> lines = splitLines(uciDialogue(run.out));
    // The last line and the one before it are taken by index below, so too short a reply must stop
    // the test here.
    ASSERT_GE(lines.size(), 3u);
    const std::string& best = lines.back();
    const std::string& last = lines[lines.size() - 2];
    ASSERT_EQ(best.rfind("bestmove ", 0), 0u) << best;
    // Dropping the nine characters of "bestmove " leaves the move, which must come directly after
    // " pv " in the info line. A variation left over from another best move would fail.
    EXPECT_NE(last.find(" pv " + best.substr(9)), std::string::npos) << last;
    std::string text = uciDialogue(run.out);
    std::vector<long long> nodes = figures(text, "nodes"), time = figures(text, "time");
    ASSERT_FALSE(time.empty()) << text;
    // Nodes and time only grow during a search, so the last line must hold the largest of each. A
    // closing line that repeated older figures would fail here.
    EXPECT_EQ(nodes.back(), *std::max_element(nodes.begin(), nodes.end())) << text;
    EXPECT_EQ(time.back(), *std::max_element(time.begin(), time.end())) << text;
    EXPECT_GE(time.back(), c.leastMilliseconds) << last;
    times.insert(times.end(), time.begin(), time.end());
  }
  // Milliseconds, not centiseconds times ten.
  EXPECT_TRUE(std::any_of(times.begin(), times.end(), [](long long t) { return t % 10 != 0; }));
}

// Covers a long game that is accepted and searched, the same game with an illegal move added, a
// list one move too long, and a list of exactly the greatest length.
TEST(UciDialogue, LongMoveListsUpToTheHistoryLimit) {
  std::vector<std::string> words = generateLongGame(GAME_PLY_LIMIT);
  // The generator returns one half-move more than the limit, and that extra word is what the
  // program must refuse. With a limit of 2048 it is words[2048], the 2049th of the list.
  ASSERT_EQ(words.size(), size_t(GAME_PLY_LIMIT) + 1);
  // Joins the words from index from up to but not including to. Each gets a space in front, so the
  // result can follow the word "moves" directly.
  auto moves = [&](size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; i++) text += " " + words[i];
    return text;
  };
  // A game of 320 half-moves, searched from its end.
  generateLongGame(320);
  // Read from the test process's own position, which the call above has set to the end of the 320
  // half-moves. This must come after that call, and it needs the shorter game to be the beginning
  // of the longer one.
  std::vector<std::string> legal;
  for (const ScoredMove& m : legalMovesOf(sideToMove)) {
    // Room for two squares, a promotion letter and the terminating zero.
    char text[8];
    moveTextWithPromotion(m.move, text);
    legal.push_back(text);
  }
  // The order matters. The second go follows a refused list, so it has to search the position left
  // by the first. The list of exactly GAME_PLY_LIMIT moves comes last and must be taken without a
  // message.
  std::string script = "position startpos moves" + moves(0, 320) + "\ngo depth 1\n" +
                       "position startpos moves" + moves(0, 320) + " a1a1\ngo depth 1\n" +
                       "position startpos moves" + moves(0, GAME_PLY_LIMIT + 1) + "\n" +
                       "position startpos moves" + moves(0, GAME_PLY_LIMIT) + "\nisready\n";
  RunResult run = runUci(script);
  std::string text = uciDialogue(run.out);
  std::vector<std::string> best = linesStarting(text, "bestmove ");
  // Both answers are used by index below. A third bestmove would mean that something other than
  // the two go commands had started a search.
  ASSERT_EQ(best.size(), 2u) << text;
  EXPECT_EQ(best[0], best[1]) << "the refused list left the 320-move game standing";
  EXPECT_NE(std::find(legal.begin(), legal.end(), best[0].substr(9)), legal.end()) << best[0];
  // The whole list of messages is compared, which also shows that neither the 320-move game nor
  // the one at the limit was refused.
  EXPECT_EQ(linesStarting(text, "info string"),
            (std::vector<std::string>{
                "info string position refused: illegal move a1a1 (move 321 of the list)",
                "info string position refused: no room in the game history for " +
                    words[GAME_PLY_LIMIT] + " (move 2049 of the list)"}));
  EXPECT_EQ(text.substr(text.size() - 8), "readyok\n");
}

TEST(UciDialogue, LineLongerThanTheBufferIsRefused) {
  // The knights go out and back, 20 characters a round, so the moves themselves are legal. The
  // line starts at 23 characters and the loop leaves it at 20003, well above the 16383 accepted.
  std::string line = "position startpos moves";
  while (line.size() < 20000) line += " g1f3 g8f6 f3g1 f6g8";
  RunResult run = runUci(line + "\nisready\n");
  // A single refusal and then readyok: the part of the line beyond the limit is not read as
  // another command, and the next line is understood as usual.
  EXPECT_EQ(uciDialogue(run.out),
            IDENTITY + "info string line refused: longer than 16383 characters\nreadyok\n");
}

TEST(UciDialogue, BookMoveAndOwnBookOff) {
  std::string dir = makeScratchDir();
  writeFile(dir + "/games.pgn",
            readFile(std::string(TARVEL_SOURCE_DIR) + "/tests/fixtures/pgn/six_games.pgn"));
  // The book is made by a separate run in the same directory, where the UCI run then finds it.
  runTarvelInput("createbook games.pgn\nquit\n", dir);
  // The last two searches start from the same position and both answer e7e5, so the move cannot
  // tell book from search. The info lines do: depth 0 after "info string book move", then real
  // depth 1 lines once OwnBook is false.
  RunResult run = runUci(
      "setoption name Game Log value true\n"
      "position startpos\ngo depth 3\nposition startpos moves e2e4\ngo wtime 1000 btime 1000\n"
      "setoption name OwnBook value false\nposition startpos moves e2e4\ngo depth 1\n",
      dir);
  EXPECT_EQ(maskFigures(uciDialogue(run.out)),
            IDENTITY +
                "info string book move\ninfo depth 0 score cp 0 nodes _ nps _ time _ pv e2e4\n"
                "bestmove e2e4\ninfo string book move\n"
                "info depth 0 score cp 0 nodes _ nps _ time _ pv e7e5\nbestmove e7e5\n"
                "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
                "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\n"
                "info depth 1 score cp 0 nodes _ nps _ time _ pv e7e5\nbestmove e7e5\n");
  // The run that made the book has already taken game.001 in this directory, so this session's log
  // is the second.
  std::string log = readFile(dir + "/game.002");
  EXPECT_NE(log.find("Interface: UCI"), std::string::npos);
  EXPECT_NE(log.find("My move: e7e5"), std::string::npos);
  EXPECT_NE(log.find("info depth 1 score cp 0"), std::string::npos);
}

// Analysis (infinite, ponder) searches the position the book knows and draws nothing
// from the book; a go with a clock or a depth plays the book's move.
TEST(UciDialogue, AnalysisSearchesWhereTheBookKnowsThePosition) {
  // The book is built once and its two files are copied into a new directory for each case. Each
  // log is then game.001 and holds the draws of its own case only.
  std::string bookDir = makeScratchDir();
  writeFile(bookDir + "/games.pgn",
            readFile(std::string(TARVEL_SOURCE_DIR) + "/tests/fixtures/pgn/six_games.pgn"));
  runTarvelInput("createbook games.pgn\nquit\n", bookDir);
  struct {
    const char* title;
    const char* input;
    bool book;
  } cases[] = {
      {"go infinite", "position startpos\ngo infinite\nstop\n", false},
      {"go ponder", "position startpos moves e2e4\ngo ponder wtime 1000 btime 1000\nstop\n", false},
      {"go with a clock", "position startpos moves e2e4\ngo wtime 1000 btime 1000\n", true},
      {"go depth", "position startpos\ngo depth 3\n", true},
  };
  // Book cases need not wait for bestmove, since no search runs that the end of input could cut
  // short. The analysis cases end by their own stop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::string dir = makeScratchDir();
    for (const char* name : {"/book.bin", "/bookc.bin"})
      writeFile(dir + name, readFile(bookDir + name));
    // The log is switched on because the draws from the book are counted there; they do not show
    // in the UCI output.
    RunResult run = runUci(std::string("setoption name Game Log value true\n") + c.input, dir);
    std::string text = uciDialogue(run.out);
    EXPECT_EQ(linesStarting(text, "bestmove ").size(), 1u) << text;
    EXPECT_EQ(linesStarting(text, "info string book move").size(), c.book ? 1u : 0u) << text;
    // The two sides must agree: a book move prints a depth 0 line and no depth 1 line, while
    // analysis must reach depth 1.
    EXPECT_EQ(linesStarting(text, "info depth 1 ").empty(), c.book) << text;
    std::string log = readFile(dir + "/game.001");
    // Counts the places where the log records a draw, resuming one character past each find.
    // Analysis must leave none, even if its output looks right.
    size_t draws = 0;
    for (size_t at = log.find("randPercent = "); at != std::string::npos;
         at = log.find("randPercent = ", at + 1))
      draws++;
    EXPECT_EQ(draws, c.book ? 1u : 0u) << log;
  }
}

// The defaults shown are the settings in force: the table the command line made, and
// whether game logs are written (only when -log asked for them).
TEST(UciDialogue, OptionDefaultsAreTheSettingsInForce) {
  // Where an option is repeated or contradicted, the later one holds: -h 8 and then -h 32 shows
  // 32, and -nolog after -log shows false.
  struct Case {
    std::vector<std::string> args;
    const char* hash;
    const char* log;
  } cases[] = {
      {{}, "1", "false"},
      {{"-h", "64"}, "64", "false"},
      {{"-h", "8", "-h", "32", "-nolog"}, "32", "false"},
      {{"-log", "."}, "1", "true"},
      {{"-log", ".", "-nolog"}, "1", "false"},
  };
  for (const auto& c : cases) {
    // The label takes the first two arguments, so a case must have either none or at least two.
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + " " + c.args[1]);
    RunOptions options;
    options.args = c.args;
    options.input = "uci\nquit\n";
    RunResult run = runTarvel(options);
    std::string text = uciDialogue(run.out);
    // The words after the number are part of the search, so an expected 1 is not found in a
    // default of 16.
    EXPECT_NE(text.find(std::string("option name Hash type spin default ") + c.hash + " min 1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("option name Game Log type check default ") + c.log + "\n"),
              std::string::npos)
        << text;
  }
}

// Runners start the engine bare in its own directory, game after game: under UCI a log
// is written only when the option or -log asks for one, and then as under xboard.
TEST(UciDialogue, GameLogOnlyWhenAsked) {
  // A case gives the arguments, the commands and the log lines expected in order. An empty list
  // means that no log may exist.
  struct Case {
    const char* name;
    bool logDirectory;  // -log DIR on the command line
    std::vector<std::string> moreArgs;
    std::string script;
    std::vector<std::string> log;  // in order; empty: no log file at all
  } cases[] = {
      {"bare", false, {}, "position startpos\ngo depth 1\n", {}},
      {"-nolog", false, {"-nolog"}, "setoption name Hash value 2\ngo depth 1\n", {}},
      {"the option",
       false,
       {},
       "position startpos\nsetoption name game log value true\ngo depth 1\n",
       {"entree: go depth 1", "My move: e2e4"}},
      {"the option after -nolog",
       false,
       {"-nolog"},
       "setoption name Game Log value true\ngo depth 1\n",
       {"My move: e2e4"}},
      {"-log", true, {}, "go depth 1\n", {"entree: uci", "Interface: UCI", "My move: e2e4"}},
      {"-log, then the option off",
       true,
       {},
       "go depth 1\nsetoption name Game Log value false\ngo depth 2\n",
       {"My move: e2e4", "entree: setoption name Game Log value false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Work and log directories are kept apart so that a log written to the wrong one is noticed.
    std::string work = makeScratchDir(), logs = makeScratchDir();
    RunOptions options;
    options.workDir = work;
    if (c.logDirectory) options.args = {"-log", logs};
    options.args.insert(options.args.end(), c.moreArgs.begin(), c.moreArgs.end());
    // With the book off, the moves come from the search, and from the starting position that is
    // e2e4.
    options.input = "uci\nsetoption name OwnBook value false\n" + c.script;
    options.awaitOutput = "bestmove";
    options.inputAfterOutput = "isready\n";
    RunResult run = runTarvel(options);
    EXPECT_EQ(run.exitCode, 0);
    std::string dir = c.logDirectory ? logs : work;
    // The directory not in use must stay without a log, and the one in use must not get a second
    // file for the same session.
    EXPECT_FALSE(fileExists((c.logDirectory ? work : logs) + "/game.001"));
    EXPECT_FALSE(fileExists(dir + "/game.002"));
    if (c.log.empty()) {
      EXPECT_FALSE(fileExists(dir + "/game.001"));
      continue;
    }
    std::vector<std::string> log = logLines(dir);
    expectLogInOrder(log, c.log);
    // This matters most where the option is switched off between two searches. Both play e2e4, but
    // only the first may be logged. The setoption line that ends the logging is itself still
    // written.
    EXPECT_EQ(std::count(log.begin(), log.end(), "My move: e2e4"), 1);
  }
}

// Takes the node count of a depth 3 bench as reference, then repeats the bench with options in
// other places and with arguments that must be refused.
TEST(UciDialogue, BenchOnTheCommandLine) {
  RunOptions options;
  options.args = {"bench", "3"};
  RunResult run = runTarvel(options);
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = splitLines(run.out);
  ASSERT_GE(lines.size(), 2u);
  std::smatch m;
  // The match refers to the text of the last line rather than copying it, so lines must stay
  // unchanged while m is used, down to the comparisons in the loop.
  ASSERT_TRUE(std::regex_match(lines.back(), m, std::regex("([0-9]+) nodes ([0-9]+) nps")))
      << lines.back();
  // The count is printed twice, in the summary and in the last line, and the two must agree.
  EXPECT_EQ(lines[lines.size() - 3], "Nodes searched: " + m[1].str());
  // The options go anywhere around bench and its depth; none changes the count.
  const std::vector<std::vector<std::string>> orders = {
      {"-nolog", "bench", "3"},
      {"bench", "3", "-nolog"},
      {"-h", "1", "bench", "3"},
      {"bench", "-h", "1", "-log", ".", "3"},
  };
  for (const auto& args : orders) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    RunOptions ordered;
    ordered.args = args;
    RunResult other = runTarvel(ordered);
    EXPECT_EQ(other.exitCode, 0);
    std::vector<std::string> otherLines = splitLines(other.out);
    ASSERT_FALSE(otherLines.empty());
    std::smatch n;
    ASSERT_TRUE(std::regex_match(otherLines.back(), n, std::regex("([0-9]+) nodes [0-9]+ nps")))
        << otherLines.back();
    EXPECT_EQ(n[1].str(), m[1].str());
  }
  // Refused are 0 and 60 as depths, a word that is no number, and two depths, even with an option
  // between them.
  for (const char* bad : {"0", "60", "x", "3 4", "3 -nolog 4"}) {
    RunOptions wrong;
    wrong.args = {"bench"};
    std::string arguments = bad;
    // Splits at the spaces: "3 -nolog 4" gives three arguments. After the last word at becomes
    // npos, which ends the loop.
    for (size_t at = 0; at != std::string::npos;) {
      size_t space = arguments.find(' ', at);
      wrong.args.push_back(arguments.substr(at, space == std::string::npos ? space : space - at));
      at = space == std::string::npos ? space : space + 1;
    }
    RunResult refused = runTarvel(wrong);
    // A refusal leaves standard output empty and puts the usage on standard error, so a script
    // that reads the node count cannot mistake the message for a result.
    EXPECT_EQ(refused.exitCode, 1) << bad;
    EXPECT_EQ(refused.out, "") << bad;
    EXPECT_NE(refused.err.find("tarvel bench [modern] [DEPTH]"), std::string::npos) << bad;
  }
}

// The last line's node count of tarvel with args (bench at its default depth).
std::string benchSignature(const std::vector<std::string>& args) {
  // When the run prints no usable last line, the text returned says what came instead, and the
  // caller's comparison shows it. The longer timeout leaves room for the default depth.
  RunOptions options;
  options.args = args;
  options.timeoutSeconds = 600;
  RunResult run = runTarvel(options);
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = splitLines(run.out);
  if (lines.empty()) return "no output";
  std::smatch m;
  if (!std::regex_match(lines.back(), m, std::regex("([0-9]+) nodes ([0-9]+) nps")))
    return "last line: " + lines.back();
  // Returned as a copy, because the match points into lines, which ends with this function.
  return m[1].str();
}

// The bench signature that commit messages carry as "Bench: N": any change to the
// search, the evaluation, move generation or move order shows here first. The same
// count on both builds.
TEST(BenchDeep, SignatureOfTheDefaultDepth) { EXPECT_EQ(benchSignature({"bench"}), "38340289"); }

// The modern search's, carried as "Modern bench: N".
TEST(BenchDeep, ModernSignatureOfTheDefaultDepth) {
  // A change meant to alter the modern search needs a new number here. One meant only to tidy or
  // speed it up must leave the count as it is, and the classic count above stands apart from it.
  EXPECT_EQ(benchSignature({"bench", "modern"}), "427291");
}

}  // namespace
