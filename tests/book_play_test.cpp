// A book built by createbook, used at the next start: the engine's book moves, the
// "Book - ..." line and the log lines, bookMisses, and the builds' differing draws.
#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <regex>

#include "book_setup.h"
#include "support/live_program.h"
#include "support/run_program.h"

namespace {

const std::string FIXTURES = std::string(TARVEL_SOURCE_DIR) + "/tests/fixtures/pgn/";
// Debian's pgn-extract package: named opening lines that nobody here wrote.
const char* const ECO_PGN = "/usr/share/pgn-extract/eco.pgn";

std::string buildBookIn(const std::string& pgn) {
  std::string dir = makeScratchDir();
  writeFile(dir + "/game.pgn", pgn);
  RunResult run = runTarvelInput("createbook game.pgn\nquit\n", dir);
  EXPECT_EQ(run.err, "Could not open book file.\n");
  return dir;
}

// A fresh directory holding the book files of dir, for a run whose logs are its own.
std::string copyOfBook(const std::string& dir) {
  std::string copy = makeScratchDir();
  writeFile(copy + "/book.bin", readFile(dir + "/book.bin"));
  writeFile(copy + "/bookc.bin", readFile(dir + "/bookc.bin"));
  return copy;
}

// Every game log in dir, in order (go may start a new one).
std::string allLogs(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.rfind("game.", 0) == 0) names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += readFile(dir + "/" + name);
  return text;
}

std::vector<std::string> linesMatching(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  std::regex re(pattern);
  for (const std::string& line : splitLines(text))
    if (std::regex_search(line, re)) found.push_back(line);
  return found;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string repeatGame(const std::string& moves, int n) {
  std::string pgn;
  for (int i = 0; i < n; ++i) pgn += "[Round \"" + std::to_string(i + 1) + "\"]\n" + moves + "\n";
  return pgn;
}

TEST(BookPlay, RestartPlaysFromTheBuiltBook) {
  std::string dir = buildBookIn(readFile(FIXTURES + "six_games.pgn"));
  struct {
    const char* input;
    const char* move;
    const char* line;
  } cases[] = {
      {"xboard\npost\nnew\ngo\nquit\n", "e2e4", "Book - e2e4: 100%"},
      {"xboard\npost\nnew\ne2e4\nquit\n", "e7e5", "Book - e7e5: 100%"},
      {"xboard\npost\nnew\ne2e4\ng1f3\nquit\n", "b8c6", "Book - b8c6: 100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string playDir = copyOfBook(dir);
    RunResult run = runTarvelInput(c.input, playDir);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(linesMatching(run.out, std::string("^0 0 [0-9]+ 0 ") + c.line + "$").size(), 1u)
        << run.out;
    EXPECT_NE(run.out.find(std::string("move ") + c.move + "\n"), std::string::npos) << run.out;
    std::string log = allLogs(playDir);
    EXPECT_NE(log.find("randPercent = 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Choosen: 0"), std::string::npos);
    EXPECT_NE(log.find("In book..."), std::string::npos);
    EXPECT_EQ(linesMatching(log, std::string("^Book move - temps: [0-9.]+ ") + c.line + "$").size(),
              1u)
        << log;
  }
}

// Analysis searches the position the book knows, and draws nothing from the book, so
// the game's book choices stay as they were; the engine's move after it is the book's.
TEST(BookPlay, AnalysisSearchesWhereTheBookKnowsThePosition) {
  std::string dir = copyOfBook(buildBookIn(readFile(FIXTURES + "six_games.pgn")));
  LiveProgram engine = startTarvel(dir);
  sendText(engine, "xboard\npost\nanalyze\n");
  EXPECT_TRUE(waitForOutput(engine, "\n3 ", 10)) << engine.received;
  sendText(engine, ".\n");
  EXPECT_TRUE(waitForOutput(engine, "\n4 ", 10)) << engine.received;
  std::string analysis = engine.received;
  sendText(engine, "exit\nnew\ngo\n");
  EXPECT_TRUE(waitForOutput(engine, "move e2e4\n", 10)) << engine.received;
  sendText(engine, "quit\n");
  EXPECT_EQ(finishTarvel(engine, 10), 0);
  EXPECT_FALSE(linesMatching(analysis, "^3 -?[0-9]+ [0-9]+ [0-9]+ e2e4 ").empty()) << analysis;
  EXPECT_EQ(analysis.find("Book"), std::string::npos) << analysis;
  EXPECT_EQ(linesMatching(engine.received, "^0 0 [0-9]+ 0 Book - e2e4: 100%$").size(), 1u)
      << engine.received;
  EXPECT_EQ(countOf(allLogs(dir), "randPercent = "), 1u);
}

// e2e4 weighs 24 and d2d4 6: 80% and 20%. The fourth draw of a run is 26500, whose
// percentage is 80.87: truncated (32-bit) it stays within e2e4's 80, rounded (x86-64)
// it passes on to d2d4.
TEST(BookPlay, TheBuildsChooseDifferentlyOnTheFourthDraw) {
  std::string dir = buildBookIn(repeatGame("1. e4 *", 24) + repeatGame("1. d4 *", 6));
  std::string playDir = copyOfBook(dir);
  RunResult run =
      runTarvelInput("xboard\npost\nnew\ngo\nnew\ngo\nnew\ngo\nnew\ngo\nquit\n", playDir);
  std::vector<std::string> moves = linesMatching(run.out, "^move ");
#if defined(__x86_64__)
  const char* fourth = "move d2d4";
  const char* percent = "randPercent = 81";
#else
  const char* fourth = "move e2e4";
  const char* percent = "randPercent = 80";
#endif
  ASSERT_EQ(moves.size(), 4u) << run.out;
  EXPECT_EQ(moves[0], "move e2e4");
  EXPECT_EQ(moves[1], "move e2e4");
  EXPECT_EQ(moves[2], "move e2e4");
  EXPECT_EQ(moves[3], fourth);
  EXPECT_EQ(linesMatching(run.out, "^0 0 [0-9]+ 0 Book - e2e4: 80%, d2d4: 20%$").size(), 4u);
  EXPECT_NE(allLogs(playDir).find(percent), std::string::npos);
}

// After 1. e4 e5 the book holds all 29 White moves: one with weight 34, the others 6,
// so that the percentages (16 and 2) add up to 72. The draws 80, 89 and 82 of probes 4,
// 8 and 9 reach none; after the third miss the book is not asked again in this game.
TEST(BookPlay, ThreeMissesTurnTheBookOff) {
  int side = setUpPosition();
  ASSERT_TRUE(playCoordinateMoves({"e2e4", "e7e5"}, side));
  std::vector<std::string> replies = {
      "g1f3", "g1h3", "g1e2", "b1c3", "b1a3", "f1e2", "f1d3", "f1c4", "f1b5", "f1a6",
      "d1e2", "d1f3", "d1g4", "d1h5", "e1e2", "a2a3", "a2a4", "b2b3", "b2b4", "c2c3",
      "c2c4", "d2d3", "d2d4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  std::string pgn = repeatGame("1. e4 e5 2. g1f3 *", 34);
  for (size_t i = 1; i < replies.size(); ++i)
    pgn += repeatGame("1. e4 e5 2. " + replies[i] + " *", 6);
  std::string dir = buildBookIn(pgn);

  std::string input = "xboard\npost\nsd 1\nforce\ne2e4\ne7e5\ngo\n";
  for (int probe = 2; probe <= 11; ++probe) input += "force\nundo\ngo\n";
  std::string playDir = copyOfBook(dir);
  RunResult run = runTarvelInput(input + "quit\n", playDir);
  std::vector<std::string> moves = linesMatching(run.out, "^move ");
  std::vector<std::string> bookLines = linesMatching(run.out, "^[0-9]+ 0 [0-9]+ 0 Book - ");
  ASSERT_EQ(moves.size(), 11u) << run.out;
  ASSERT_EQ(bookLines.size(), 6u) << run.out;
  // 29 items: the line is printed whole and cut at 255 characters in the log.
  EXPECT_EQ(std::count(bookLines[0].begin(), bookLines[0].end(), '%'), 29);
  EXPECT_EQ(bookLines[0].substr(bookLines[0].size() - 10), ", e1e2: 2%");
  std::string log = allLogs(playDir);
  for (const std::string& line : linesMatching(log, "^Book move - temps: "))
    EXPECT_EQ(line.size(), 255u);
  EXPECT_EQ(countOf(log, "randPercent = "), 9u) << "probes 10 and 11 draw nothing";
  EXPECT_EQ(countOf(log, "In book..."), 6u);
}

#if !defined(__SANITIZE_ADDRESS__)
// createbook without room for its table leaves the loaded book in place.
TEST(BookPlay, LoadedBookStaysWhenTheTableCannotBeAllocated) {
  std::string dir = copyOfBook(buildBookIn(readFile(FIXTURES + "six_games.pgn")));
  writeFile(dir + "/six.pgn", readFile(FIXTURES + "six_games.pgn"));
  RunResult run =
      runLimited(dir, "ulimit -v 20000", "xboard\npost\ncreatebook six.pgn\nnew\ngo\nquit\n");
  EXPECT_EQ(run.err, "Could not allocate the book building table.\n");
  EXPECT_EQ(linesMatching(run.out, "^0 0 [0-9]+ 0 Book - e2e4: 100%$").size(), 1u) << run.out;
  EXPECT_NE(run.out.find("move e2e4\n"), std::string::npos);
}
#endif

TEST(BookPlay, EcoOpeningsFromDebian) {
  std::string eco = fileExists(ECO_PGN) ? readFile(ECO_PGN) : "";
  if (eco.empty()) GTEST_SKIP() << "pgn-extract's eco.pgn is not installed";
  std::string dir = makeScratchDir();
  writeFile(dir + "/eco.pgn", eco);
  RunResult build = runTarvelInput("createbook eco.pgn\nquit\n", dir);
  EXPECT_EQ(build.err, "Could not open book file.\n") << "no illegal-move line";
  size_t dots = build.out.find("Allocating memory...\n");
  ASSERT_NE(dots, std::string::npos);
  EXPECT_EQ(countOf(build.out.substr(dots + 21), "."), countOf(eco, "\n["));
  EXPECT_GT(readFile(dir + "/book.bin").size(), 100u * 16);

  const char* inputs[] = {"xboard\npost\nnew\ngo\nquit\n", "xboard\npost\nnew\ne2e4\nquit\n",
                          "xboard\npost\nnew\nd2d4\nquit\n", "xboard\npost\nnew\nc2c4\nquit\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    RunResult run = runTarvelInput(input, dir);
    std::vector<std::string> lines = linesMatching(run.out, "^0 0 [0-9]+ 0 Book - ");
    std::vector<std::string> moves = linesMatching(run.out, "^move ");
    ASSERT_EQ(lines.size(), 1u) << run.out;
    ASSERT_EQ(moves.size(), 1u) << run.out;
    // The move played is one the book line offers.
    EXPECT_NE(lines[0].find(moves[0].substr(5) + ": "), std::string::npos) << lines[0];
  }
}

}  // namespace
