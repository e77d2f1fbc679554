// Several lines in analysis and the levels below full strength: the search's lines at a
// fixed depth, the settings in each dialect with their ranges, and what a level plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "search/modernsearch.h"
#include "search/multipv.h"
#include "search/searchreport.h"
#include "search/strength.h"
#include "search_fixture.h"
#include "support/engine_setup.h"
#include "support/live_program.h"
#include "support/run_program.h"

namespace {

std::vector<SearchReport> reports;
void collect(const SearchReport& r) {
  if (r.kind == REPORT_BEST_LINE) reports.push_back(r);
}

std::string firstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// Analysis to depth 4 with multipv N: the last report of each line at that depth.
TEST(MultiPv, FixedDepthLinesBestFirstWithDistinctFirstMoves) {
  struct {
    const char* fen;
    int wanted, lines;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 1},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 3},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 16, 16},
      // Two legal moves, one: as many lines as there are moves.
      {"7k/8/8/8/8/8/8/K6q w - - 0 1", 3, 2},
      {"7k/8/8/8/8/8/6q1/K7 w - - 0 1", 16, 1},
      // A mate in one among other wins: the mate first.
      {"6k1/5ppp/8/8/8/8/1Q6/R5K1 w - - 0 1", 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen + std::string(" multipv ") + std::to_string(c.wanted));
    int side = setUpSearch(c.fen);
    analyzeMode = true;
    maxSearchDepth = 4;
    multiPvSetting = c.wanted;
    reports.clear();
    auto saved = searchListener;
    searchListener = collect;
    searchPosition(side);
    searchListener = saved;
    multiPvSetting = 1;
    analyzeMode = false;

    std::vector<SearchReport> last;  // by line number, from 1
    for (const SearchReport& r : reports) {
      if (r.depth != 4) continue;
      int k = c.wanted == 1 ? 1 : r.lineNumber;
      EXPECT_EQ(r.lineNumber == 0, c.wanted == 1);
      ASSERT_GE(k, 1);
      ASSERT_LE(k, c.lines);
      if (int(last.size()) < k) last.resize(k);
      last[k - 1] = r;
    }
    ASSERT_EQ(int(last.size()), c.lines);
    std::set<std::string> firsts;
    for (int k = 0; k < c.lines; k++) {
      EXPECT_FALSE(last[k].line.empty()) << k + 1;
      firsts.insert(firstWord(last[k].line));
      if (k > 0) {
        EXPECT_LE(last[k].score, last[k - 1].score) << last[k].line;
      }
    }
    EXPECT_EQ(int(firsts.size()), c.lines);
    // Line 1 is the result: the move played and the score given.
    EXPECT_EQ(bestMoveText(), firstWord(last[0].line).substr(0, 4));
    EXPECT_EQ(pvTable[1][0].score, last[0].score);
    // The lines kept for a level's choice: those of the passes, when there were several.
    EXPECT_EQ(rootLineCount, c.lines > 1 ? c.lines : 0);
  }
}

// Under xboard each line is a thinking line: at the last depth of an analysis to sd 3,
// three lines with three first moves.
TEST(MultiPv, XboardAnalysisShowsEachLine) {
  LiveProgram engine = startTarvel(makeScratchDir());
  sendText(engine, "xboard\nprotover 2\npost\noption MultiPV=3\nsd 3\nanalyze\n");
  // Depth 3 takes milliseconds; the analysis then waits for input.
  usleep(500000);
  sendText(engine, "exit\nquit\n");
  EXPECT_EQ(finishTarvel(engine, 10), 0);
  std::set<std::string> firsts;
  std::regex thinking("3 -?[0-9]+ [0-9]+ [0-9]+ ([a-h][1-8][a-h][1-8][qrbn]?) .*");
  for (const std::string& line : splitLines(engine.received)) {
    std::smatch m;
    if (std::regex_match(line, m, thinking)) firsts.insert(m[1]);
  }
  EXPECT_EQ(firsts.size(), 3u) << engine.received;
}

struct SettingCase {
  const char* dialect;  // what is typed first: uci, xboard, or nothing for the console
  const char* input;
  const char* reply;  // the one reply line, or "" for none
};

const SettingCase SETTINGS[] = {
    {"uci", "setoption name MultiPV value 16", ""},
    {"uci", "setoption name multipv value 1", ""},
    {"uci", "setoption name MultiPV value 0", "info string MultiPV refused: 0 (1 to 16)"},
    {"uci", "setoption name MultiPV value 17", "info string MultiPV refused: 17 (1 to 16)"},
    {"uci", "setoption name MultiPV value 3x", "info string MultiPV refused: 3x (1 to 16)"},
    {"uci", "setoption name UCI_Elo value 600", ""},
    {"uci", "setoption name UCI_Elo value 1800", ""},
    {"uci", "setoption name UCI_Elo value 599", "info string UCI_Elo refused: 599 (600 to 1800)"},
    {"uci", "setoption name UCI_Elo value 1801", "info string UCI_Elo refused: 1801 (600 to 1800)"},
    {"uci", "setoption name UCI_LimitStrength value true", ""},
    {"uci", "setoption name uci_limitstrength value False", ""},
    {"uci", "setoption name UCI_LimitStrength value 2",
     "info string UCI_LimitStrength refused: 2 (true or false)"},
    {"xboard", "option MultiPV=4", ""},
    {"xboard", "option MultiPV=0", "Error (bad value): option MultiPV=0 (1 to 16)"},
    {"xboard", "option MultiPV", "Error (bad value): option MultiPV= (1 to 16)"},
    {"xboard", "option UCI_LimitStrength=1", ""},
    {"xboard", "option UCI_LimitStrength=yes",
     "Error (bad value): option UCI_LimitStrength=yes (true or false)"},
    {"xboard", "option UCI_Elo=1200", ""},
    {"xboard", "option UCI_Elo=2000", "Error (bad value): option UCI_Elo=2000 (600 to 1800)"},
    {"xboard", "option Ponder=1", "Error (unknown option): Ponder"},
    {"", "multipv 5", ""},
    {"", "multipv 99", "Error (bad value): multipv 99 (1 to 16)"},
    {"", "elo 1000", ""},
    {"", "elo off", ""},
    {"", "elo 500", "Error (bad value): elo 500 (600 to 1800, or off)"},
    {"", "elo weak", "Error (bad value): elo weak (600 to 1800, or off)"},
};

// Each setting alone, then ping or isready: the one reply is the setting's, if any.
TEST(Levels, SettingsTakeTheirRangeAndRefuseTheRest) {
  for (const SettingCase& c : SETTINGS) {
    SCOPED_TRACE(c.input);
    std::string dialect = c.dialect;
    std::string first = dialect.empty() ? "" : dialect + "\n";
    std::string last = dialect == "uci" ? "isready\n" : "ping 5\n";
    RunResult r = runTarvelInput(first + c.input + "\n" + last + "quit\n");
    EXPECT_EQ(r.exitCode, 0);
    std::string out = r.out.substr(r.out.find(dialect == "uci" ? "uciok\n" : "Mask: "));
    std::vector<std::string> replies;
    for (const std::string& line : splitLines(out.substr(out.find('\n') + 1))) {
      std::string text = std::regex_replace(line, std::regex("^(Blanc \\(1\\): )+"), "");
      if (!text.empty() && text != "readyok" && text != "pong 5") replies.push_back(text);
    }
    std::vector<std::string> expected;
    if (*c.reply) expected.push_back(c.reply);
    EXPECT_EQ(replies, expected) << r.out;
  }
}

// The lines at the last depth of a UCI go depth: as many as asked, each numbered.
TEST(Levels, SettingsTakeEffect) {
  struct Case {
    std::vector<std::string> args;
    const char* script;
    size_t lines;   // numbered lines at depth 3; 0: none numbered
    long maxNodes;  // nodes of the last line at most; 0: at least 20000; -1: any
  };
  // At 600 the budget, and the nodes of one poll interval more, once the first
  // iteration (which runs free) is done.
  const long paced = long(levelParameters(600).nodesPerMove + 2048);
  const Case cases[] = {
      {{}, "setoption name MultiPV value 4\ngo depth 3\n", 4, -1},
      {{}, "setoption name MultiPV value 0\ngo depth 3\n", 0, -1},
      // A level: its pace of nodes in the time of the move.
      {{},
       "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 600\n"
       "go movetime 500\n",
       0,
       paced},
      {{"-elo", "600"}, "go movetime 500\n", 0, paced},
      {{"-elo", "600"}, "setoption name UCI_LimitStrength value false\ngo movetime 500\n", 0, 0},
      {{"-elo", "1800"}, "go movetime 500\n", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    RunOptions options;
    options.args = c.args;
    options.input = std::string("uci\nposition startpos\n") + c.script;
    options.awaitOutput = "bestmove";
    options.inputAfterOutput = "quit\n";
    RunResult r = runTarvel(options);
    ASSERT_EQ(linesStarting(r.out, "bestmove ").size(), 1u) << r.out;
    std::set<std::string> numbered;
    for (const std::string& line : linesStarting(r.out, "info depth 3 multipv "))
      numbered.insert(line.substr(0, line.find(" score")));
    EXPECT_EQ(numbered.size(), c.lines) << r.out;
    std::vector<std::string> infos = linesStarting(r.out, "info depth ");
    ASSERT_FALSE(infos.empty()) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(infos.back(), m, std::regex(" nodes ([0-9]+)")));
    long nodes = std::stol(m[1]);
    if (c.maxNodes > 0) {
      EXPECT_LE(nodes, c.maxNodes) << r.out;
    } else if (c.maxNodes == 0) {
      EXPECT_GE(nodes, 20000) << r.out;
    }
  }
}

// A level sees as much under a long clock as under a quick one, its budget; the longer
// allotment only slows it, so that it still takes its time.
TEST(Levels, SeeTheSameUnderEveryClock) {
  for (int elo : {1000, 1400}) {
    SCOPED_TRACE(elo);
    long nodes[2], milliseconds[2];
    const char* clocks[2] = {"go wtime 9000 btime 9000\n", "go movetime 1000\n"};
    for (int i = 0; i < 2; i++) {
      RunOptions options;
      options.args = {"-elo", std::to_string(elo)};
      options.input = std::string("uci\nsetoption name OwnBook value false\nposition startpos\n") +
                      clocks[i];
      options.awaitOutput = "bestmove";
      options.inputAfterOutput = "quit\n";
      RunResult r = runTarvel(options);
      std::vector<std::string> infos = linesStarting(r.out, "info depth ");
      ASSERT_FALSE(infos.empty()) << r.out;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(infos.back(), m, std::regex(" nodes ([0-9]+).* time ([0-9]+)")))
          << infos.back();
      nodes[i] = std::stol(m[1]);
      milliseconds[i] = std::stol(m[2]);
    }
    EXPECT_EQ(nodes[0], nodes[1]);
    EXPECT_LE(nodes[1], long(levelParameters(elo).nodesPerMove + 512));
    // movetime 1000 allots 0.8 s: the pace spreads the budget over most of it.
    EXPECT_GE(milliseconds[1], 500);
  }
}

// A level plays the classic search, on which its budget was measured, whichever search
// is chosen; the choice stands for the searches after it.
TEST(Levels, PlayTheClassicSearchWhicheverIsChosen) {
  uint64_t nodes[2];
  const SearchStyle chosen[2] = {SEARCH_CLASSIC, SEARCH_MODERN};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(searchStyleName(chosen[i]));
    int side = setUpSearch("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    setSearchStyle(chosen[i]);
    levelSetting = LevelSetting{true, 1000};
    maxSearchDepth = 4;
    testing::internal::CaptureStdout();
    searchPosition(side);
    testing::internal::GetCapturedStdout();
    nodes[i] = nodeCount;
    EXPECT_EQ(searchStyle, chosen[i]);
  }
  EXPECT_EQ(nodes[0], nodes[1]);
  setSearchStyle(SEARCH_CLASSIC);
  resetGame();
}

// A fresh game in one process (each test, each fuzz input) starts at full strength
// with one line, whatever the last one set.
TEST(Levels, AFreshGameForgetsTheLevelAndTheLines) {
  levelSetting = LevelSetting{true, 600};
  multiPvSetting = 5;
  resetGame();
  EXPECT_FALSE(levelSetting.limited);
  EXPECT_EQ(levelInForce(), LEVEL_MAX_ELO);
  EXPECT_EQ(multiPvSetting, 1);
}

TEST(Levels, CommandLineLevelOutOfRangeEndsTheProgram) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"-elo", "599"}, {"-elo", "1801"}, {"-elo", "12x"}, {"-elo"}}) {
    RunOptions options;
    options.args = args;
    options.input = "quit\n";
    RunResult r = runTarvel(options);
    EXPECT_EQ(r.exitCode, 1) << args.size();
    EXPECT_NE(r.err.find("-elo: a level from 600 to 1800 expected"), std::string::npos) << r.err;
  }
}

// From 800 up a level still mates in one, though it chooses among lines and its other
// moves here win too, by a queen and a rook.
TEST(Levels, MateInOneIsTakenFrom800) {
  for (int i = 0; i < 6; i++) {
    RunOptions options;
    options.input =
        "uci\nsetoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n"
        "position fen 6k1/5ppp/8/8/8/8/5PPP/R4QK1 w - - 0 1\ngo movetime 150\n";
    options.awaitOutput = "bestmove";
    options.inputAfterOutput = "quit\n";
    RunResult r = runTarvel(options);
    EXPECT_EQ(linesStarting(r.out, "bestmove "), std::vector<std::string>{"bestmove a1a8"})
        << r.out;
  }
}

}  // namespace
