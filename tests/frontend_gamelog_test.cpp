// The game log: choosing game.NNN, lines written as given, the board dump.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "common/gamelog.h"
#include "position/position.h"
#include "support/run_program.h"

namespace {

// Runs fn with the scratch directory as the current directory.
template <typename Fn>
void inDirectory(const std::string& dir, Fn fn) {
  // chooseLogName takes no directory and works in the current one, which belongs to the whole
  // process, so it is put back for later tests. If a check before fn fails, fn does not run.
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  fn();
  ASSERT_EQ(chdir(previous), 0);
}

// The next number is one above the highest, so gaps stay unfilled: 001 and 007 give 008. Numbers
// compare as values, not as text, where 999 would sort after 1000. Directories and names with
// anything but digits after the dot do not count.
TEST(FrontendGameLog, ChoosesOneAboveTheHighestNumber) {
  struct Case {
    std::vector<std::string> files, dirs;
    const char* name;
  } cases[] = {
      {{}, {}, "game.001"},
      {{"game.001", "game.007"}, {}, "game.008"},
      {{"game.txt"}, {}, "game.001"},
      {{"game.003"}, {"game.050"}, "game.004"},
      {{"game.999"}, {}, "game.1000"},
      {{"game.999", "game.1000"}, {}, "game.1001"},
      {{"game.1000"}, {}, "game.1001"},
      {{"game.007.bak", "game.12x"}, {}, "game.001"},
      {{"other.005", "game"}, {}, "game.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = makeScratchDir();
    for (const auto& f : c.files) writeFile(dir + "/" + f, "");
    for (const auto& d : c.dirs) ASSERT_EQ(mkdir((dir + "/" + d).c_str(), 0755), 0);
    inDirectory(dir, [&] { chooseLogName(); });
    EXPECT_EQ(GameLog, c.name);
  }
}

// logLine ends each line itself, so a format with its own newline leaves an empty line after it. A
// line is cut to 255 characters: 300 x's become 255.
TEST(FrontendGameLog, LinesAreAppendedAsGivenAndCut) {
  std::string dir = makeScratchDir();
  GameLog = dir + "/game.log";
  logLine("entree: %s", "100%s%n");
  logLine("%s", std::string(300, 'x').c_str());
  logLine("Refutation: %d\n", 7);
  newGame();
  dumpBoardToLog(pos.board);
  std::string expected = "entree: 100%s%n\n" + std::string(255, 'x') + "\nRefutation: 7\n\n" +
                         "-4 -2 -3 -5 -6 -3 -2 -4 \n-1 -1 -1 -1 -1 -1 -1 -1 \n" +
                         " 0  0  0  0  0  0  0  0 \n 0  0  0  0  0  0  0  0 \n" +
                         " 0  0  0  0  0  0  0  0 \n 0  0  0  0  0  0  0  0 \n" +
                         " 1  1  1  1  1  1  1  1 \n 4  2  3  5  6  3  2  4 \n";
  EXPECT_EQ(readFile(GameLog), expected);
  GameLog = dir + "/missing-dir/game.log";
  logLine("lost");  // an unwritable file loses the line, nothing more
  // GameLog is shared by the process, so the next test must not inherit the missing directory.
  GameLog = "game.001";
}

}  // namespace
