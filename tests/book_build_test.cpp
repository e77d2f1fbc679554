// createbook end to end: PGN fixtures in, standard output and error, book.bin and
// bookc.bin out; the expected book is recomputed from the key file the run wrote.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "book_setup.h"
#include "position/position.h"
#include "support/live_program.h"
#include "support/run_program.h"

namespace {

const std::string FIXTURES = std::string(TARVEL_SOURCE_DIR) + "/tests/fixtures/pgn/";
const char* const NO_BOOK = "Could not open book file.\n";

const std::vector<std::string> RUY_LOPEZ = {
    "e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7", "f1e1",
    "b7b5", "a4b3", "d7d6", "c2c3", "e8g8", "h2h3", "c6a5", "b3c2", "c7c5", "d2d4", "d8c7"};
const std::vector<std::string> RUY_LOPEZ_TO_NF5(RUY_LOPEZ.begin(), RUY_LOPEZ.begin() + 7);

struct Record {
  uint64_t key;
  int side;
  uint32_t count;
};

// Key of the Position's board from the 768 keys of a bookc.bin.
uint64_t keyFromFile(const std::string& keys) {
  uint64_t key = 0;
  for (int square = 0; square < 64; ++square) {
    int code = pos.board[square];
    if (!code) continue;
    size_t at = 96 * square + 16 * (std::abs(code) - 1) + (code < 0 ? 8 : 0);
    for (int i = 0; i < 8; ++i) key ^= uint64_t(uint8_t(keys[at + i])) << (8 * i);
  }
  return key;
}

// The book the games must give: one slot per low 21 key bits, first comer keeps it.
std::string expectedBook(const std::vector<std::vector<std::string>>& games,
                         const std::string& keys) {
  std::map<uint64_t, Record> slots;
  for (const auto& game : games) {
    int side = setUpPosition();
    for (const std::string& move : game) {
      EXPECT_TRUE(playCoordinateMoves({move}, side)) << move;
      uint64_t key = keyFromFile(keys);
      Record& slot = slots[key & ((1u << 21) - 1)];
      if (slot.count == 0)
        slot = {key, side ^ 1, 1};
      else if (slot.key == key && slot.side == (side ^ 1))
        ++slot.count;
    }
  }
  std::vector<Record> records;
  for (const auto& s : slots)
    if (s.second.count > 5) records.push_back(s.second);
  std::sort(records.begin(), records.end(),
            [](const Record& a, const Record& b) { return a.key < b.key; });
  std::string bytes;
  for (const Record& r : records) {
    for (int i = 0; i < 8; ++i) bytes += char(r.key >> (8 * i));
    bytes += char(r.side);
    bytes += std::string(3, '\0');
    for (int i = 0; i < 4; ++i) bytes += char(r.count >> (8 * i));
  }
  return bytes;
}

std::vector<std::vector<std::string>> copies(const std::vector<std::string>& game, int n) {
  return std::vector<std::vector<std::string>>(n, game);
}

// The dots that follow "Allocating memory...", and nothing else glued to them.
std::string dotsAfterAllocating(const std::string& out) {
  const std::string head = "Allocating memory...\n";
  size_t at = out.find(head);
  if (at == std::string::npos) return "(no Allocating line)";
  size_t end = out.find_first_not_of('.', at + head.size());
  return out.substr(at + head.size(), end == std::string::npos ? end : end - at - head.size());
}

std::string withLineEnds(std::string text, const std::string& end) {
  std::string out;
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

std::string withTabs(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '\t');
  return text;
}

std::string repeatGame(const std::string& moves, int n) {
  std::string pgn;
  for (int i = 0; i < n; ++i) pgn += "[Round \"" + std::to_string(i + 1) + "\"]\n" + moves + "\n";
  return pgn;
}

struct BuildCase {
  const char* name;
  std::string pgn;  // content written as game.pgn in the scratch directory
  std::string dots;
  std::string err;  // after the start-up's missing-book line
  std::vector<std::vector<std::string>> games;
};

std::vector<BuildCase> buildCases() {
  std::string six = readFile(FIXTURES + "six_games.pgn");
  std::vector<std::vector<std::string>> illegalGames = copies(RUY_LOPEZ, 5);
  illegalGames.push_back(RUY_LOPEZ_TO_NF5);
  return {
      {"one game", readFile(FIXTURES + "one_game.pgn"), std::string(7, '.'), "",
       copies(RUY_LOPEZ, 1)},
      {"six identical games", six, std::string(18, '.'), "", copies(RUY_LOPEZ, 6)},
      {"tags and comments", readFile(FIXTURES + "tags_comments.pgn"), std::string(12, '.'), "",
       copies(RUY_LOPEZ, 6)},
      {"move numbers and results", readFile(FIXTURES + "numbers_results.pgn"), std::string(6, '.'),
       "", copies(RUY_LOPEZ, 6)},
      {"variations", readFile(FIXTURES + "variations.pgn"), std::string(6, '.'), "",
       copies(RUY_LOPEZ, 6)},
      {"annotation marks", readFile(FIXTURES + "annotations.pgn"), std::string(6, '.'), "",
       copies(RUY_LOPEZ, 6)},
      {"an illegal token", readFile(FIXTURES + "illegal.pgn"), std::string(12, '.'),
       "Line: 16, Illegal move: Nf5\n", illegalGames},
      {"an empty file", "", "", "", {}},
      {"CR LF line ends", withLineEnds(six, "\r\n"), std::string(18, '.'), "",
       copies(RUY_LOPEZ, 6)},
      {"tabs for spaces", withTabs(six), std::string(18, '.'), "", copies(RUY_LOPEZ, 6)},
      {"no tags: one game from the current position", "1. e4 e5 2. Nf3 *\n", "", "",
       copies({"e2e4", "e7e5", "g1f3"}, 1)},
      {"coordinate moves, en passant among them",
       repeatGame("1. e2e4 a7a6 2. e4e5 d7d5 3. e5d6 *", 6), std::string(6, '.'), "",
       copies({"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"}, 6)},
      {"a coordinate move that is no legal move", "[R \"1\"]\n1. e2e4 e7e5 2. e1e3 *\n", ".",
       "Line: 2, Illegal move: e1e3\n", copies({"e2e4", "e7e5"}, 1)},
  };
}

TEST(BookBuild, CreatebookOnFixtures) {
  for (const BuildCase& c : buildCases()) {
    SCOPED_TRACE(c.name);
    std::string dir = makeScratchDir();
    writeFile(dir + "/game.pgn", c.pgn);
    RunResult run = runTarvelInput("createbook game.pgn\nquit\n", dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dotsAfterAllocating(run.out), c.dots);
    EXPECT_EQ(run.err, NO_BOOK + c.err);
    std::string keys = readFile(dir + "/bookc.bin");
    ASSERT_EQ(keys.size(), 6144u);
    EXPECT_EQ(readFile(dir + "/book.bin"), expectedBook(c.games, keys));
    EXPECT_FALSE(fileExists(dir + "/book.bin.tmp"));
  }
}

// The plain facts of six identical games, apart from the recomputation above.
TEST(BookBuild, SixGamesGiveSortedCountsOfSix) {
  std::string dir = makeScratchDir();
  writeFile(dir + "/game.pgn", readFile(FIXTURES + "six_games.pgn"));
  runTarvelInput("createbook game.pgn\nquit\n", dir);
  std::string book = readFile(dir + "/book.bin");
  ASSERT_EQ(book.size(), 22u * 16);
  uint64_t last = 0;
  int whiteRecords = 0;
  for (size_t at = 0; at < book.size(); at += 16) {
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i) key |= uint64_t(uint8_t(book[at + i])) << (8 * i);
    EXPECT_GT(key, last);
    last = key;
    whiteRecords += book[at + 8] == 1;
    EXPECT_EQ(book.substr(at + 9, 7), std::string("\0\0\0\x06\0\0\0", 7));
  }
  EXPECT_EQ(whiteRecords, 11);
}

TEST(BookBuild, MissingSourceFile) {
  std::string dir = makeScratchDir();
  RunResult run = runTarvelInput("createbook nosuch.pgn\nquit\n", dir);
  EXPECT_EQ(run.err, std::string(NO_BOOK) + "Cannot open book source: nosuch.pgn\n");
  EXPECT_EQ(dotsAfterAllocating(run.out), "");
  EXPECT_FALSE(fileExists(dir + "/bookc.bin"));
  EXPECT_FALSE(fileExists(dir + "/book.bin"));
}

// A book and its keys, made from six games, in a fresh directory.
std::string directoryWithBook() {
  std::string dir = makeScratchDir();
  writeFile(dir + "/six.pgn", readFile(FIXTURES + "six_games.pgn"));
  runTarvelInput("createbook six.pgn\nquit\n", dir);
  return dir;
}

// Only a source read to its end makes a book (a regular file, or a pipe: see the
// progress tests): anything else leaves book.bin and bookc.bin as they were, and the
// book in use stays in use.
TEST(BookBuild, SourcesThatCannotBeReadWholeLeaveTheBookFiles) {
  std::string dir = directoryWithBook();
  const std::string book = readFile(dir + "/book.bin"), keys = readFile(dir + "/bookc.bin");
  ASSERT_EQ(book.size(), 22u * 16);
  mkdir((dir + "/games").c_str(), 0755);
  writeFile(dir + "/locked.pgn", readFile(FIXTURES + "six_games.pgn"));
  chmod((dir + "/locked.pgn").c_str(), 0);
  struct Case {
    const char* source;
    std::string err;
  } cases[] = {
      {"games", "Cannot open book source: games\n"},
      {"/dev/zero", "Cannot open book source: /dev/zero\n"},
      {"locked.pgn", "Cannot open book source: locked.pgn\n"},
      // A regular file whose first read fails (the program's own unmapped page 0).
      {"/proc/self/mem", "Read error in book source: /proc/self/mem; book files unchanged.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    if (std::string(c.source) == "locked.pgn" && geteuid() == 0) continue;  // root reads it
    RunOptions options;
    options.workDir = dir;
    options.input = std::string("xboard\ncreatebook ") + c.source + "\nnew\ngo\nquit\n";
    options.timeoutSeconds = 30;
    RunResult run = runTarvel(options);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(readFile(dir + "/book.bin"), book);
    EXPECT_EQ(readFile(dir + "/bookc.bin"), keys);
    EXPECT_FALSE(fileExists(dir + "/book.bin.tmp"));
    EXPECT_NE(run.out.find(" Book - e2e4: 100%\n"), std::string::npos) << run.out;
  }
}

// SIGTERM while createbook reads ends the build, not the program; the old files stay.
TEST(BookBuild, SignalDuringTheBuildKeepsTheOldBook) {
  std::string dir = directoryWithBook();
  const std::string book = readFile(dir + "/book.bin"), keys = readFile(dir + "/bookc.bin");
  // Two thousand games, then 64 GiB of a hole in the file: NUL bytes that take the
  // reader minutes, long after the first block of dots has shown it at work.
  std::string games;
  for (int i = 0; i < 2000; i++) games += "[Round \"" + std::to_string(i) + "\"]\n1. e4 e5 *\n";
  writeFile(dir + "/many.pgn", games);
  ASSERT_EQ(truncate((dir + "/many.pgn").c_str(), off_t(64) << 30), 0);
  LiveProgram program = startTarvel(dir);
  sendText(program, "xboard\ncreatebook many.pgn\nping 1\n");
  ASSERT_TRUE(waitForOutput(program, "Allocating memory...\n.", 30));
  kill(program.pid, SIGTERM);
  EXPECT_TRUE(waitForOutput(program, "pong 1\n", 30));
  sendText(program, "quit\n");
  EXPECT_EQ(finishTarvel(program, 30), 0);
  EXPECT_EQ(readFile(dir + "/stderr.txt"), "Book building interrupted; book files unchanged.\n");
  EXPECT_EQ(readFile(dir + "/book.bin"), book);
  EXPECT_EQ(readFile(dir + "/bookc.bin"), keys);
  EXPECT_FALSE(fileExists(dir + "/book.bin.tmp"));
}

// A game longer than the history: the move past the limit is reported like an
// illegal one and the next game is read normally.
TEST(BookBuild, GameLongerThanTheHistory) {
  const std::vector<std::string> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string pgn = "[Round \"1\"]\n";
  std::vector<std::string> longGame;
  for (int i = 0; i < GAME_PLY_LIMIT / 4; ++i) {
    pgn += std::to_string(2 * i + 1) + ". Nf3 Nf6 " + std::to_string(2 * i + 2) + ". Ng1 Ng8\n";
    longGame.insert(longGame.end(), shuffle.begin(), shuffle.end());
  }
  pgn += "9999. Nc3 Nc6 *\n[Round \"2\"]\n1. e4 e5 *\n";
  int lineOfNc3 = 2 + GAME_PLY_LIMIT / 4;
  std::string dir = makeScratchDir();
  writeFile(dir + "/game.pgn", pgn);
  RunResult run = runTarvelInput("createbook game.pgn\nquit\n", dir);
  EXPECT_EQ(run.err,
            NO_BOOK + std::string("Line: ") + std::to_string(lineOfNc3) + ", Illegal move: Nc3\n");
  std::string keys = readFile(dir + "/bookc.bin");
  ASSERT_EQ(keys.size(), 6144u);
  EXPECT_EQ(readFile(dir + "/book.bin"), expectedBook({longGame, {"e2e4", "e7e5"}}, keys));
}

}  // namespace

namespace {

std::string builtKeys() {
  std::string dir = makeScratchDir();
  writeFile(dir + "/empty.pgn", "");
  runTarvelInput("createbook empty.pgn\nquit\n", dir);
  return readFile(dir + "/bookc.bin");
}

// book.bin and bookc.bin are replaced only by complete files.
TEST(BookBuild, FailedWritesKeepTheOldFiles) {
  const std::string oldBook = std::string(16, '\x01');
  const std::string keys = builtKeys();
  ASSERT_EQ(keys.size(), 6144u);
  struct {
    const char* name;
    const char* limits;
    bool tempIsDirectory;
  } cases[] = {
      {"files larger than 0 bytes refused", "ulimit -f 0", false},
      {"the temporary book cannot be created", "true", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = makeScratchDir();
    writeFile(dir + "/six.pgn", readFile(FIXTURES + "six_games.pgn"));
    writeFile(dir + "/book.bin", oldBook);
    writeFile(dir + "/bookc.bin", keys);
    if (c.tempIsDirectory) mkdir((dir + "/book.bin.tmp").c_str(), 0755);
    std::string err = runLimited(dir, c.limits, "createbook six.pgn\nquit\n").err;
    EXPECT_EQ(err, "Could not create book file.\n");
    EXPECT_EQ(readFile(dir + "/book.bin"), oldBook);
    EXPECT_EQ(readFile(dir + "/bookc.bin"), keys);
    if (!c.tempIsDirectory) {
      EXPECT_FALSE(fileExists(dir + "/book.bin.tmp"));
    }
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// Without room for the 32 MiB table createbook says so and leaves everything as it was.
TEST(BookBuild, BuildingTableThatCannotBeAllocated) {
  std::string dir = makeScratchDir();
  writeFile(dir + "/six.pgn", readFile(FIXTURES + "six_games.pgn"));
  std::string err = runLimited(dir, "ulimit -v 20000", "createbook six.pgn\nquit\n").err;
  EXPECT_EQ(err, "Could not open book file.\nCould not allocate the book building table.\n");
  EXPECT_FALSE(fileExists(dir + "/bookc.bin"));
  EXPECT_FALSE(fileExists(dir + "/book.bin"));
}
#endif

// Debian's pgn-extract package ships named opening lines nobody here wrote.
TEST(BookBuild, EcoOpeningsFromDebianReadWithoutIllegalMoves) {
  const char* ecoPath = "/usr/share/pgn-extract/eco.pgn";
  if (!fileExists(ecoPath)) GTEST_SKIP() << "pgn-extract's eco.pgn is not installed";
  std::string eco = readFile(ecoPath);
  std::string dir = makeScratchDir();
  writeFile(dir + "/eco.pgn", eco);
  RunResult run = runTarvelInput("createbook eco.pgn\nquit\n", dir);
  EXPECT_EQ(run.err, NO_BOOK);
  size_t tags = 0;
  for (size_t at = eco.find("\n["); at != std::string::npos; at = eco.find("\n[", at + 1)) ++tags;
  EXPECT_EQ(dotsAfterAllocating(run.out), std::string(tags, '.'));
  EXPECT_GT(readFile(dir + "/book.bin").size(), 100u * 16);
}

}  // namespace
