// Clock and search settings set by the commands, and arguments that do not convert.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/gamelog.h"
#include "common/input.h"
#include "frontend/commands.h"
#include "frontend/game.h"
#include "support/run_program.h"

namespace {

// Runs the clock and search commands in-process on text held in memory and checks the globals they
// set. The first test takes a table, one command per row, from fresh settings; the second chains
// commands so that each meets what the last one left. Input source, log name and settings are
// shared globals, so both tests put them back at the end.
struct SettingsCase {
  const char* command;
  std::string arguments;  // what follows the command word in the input
  // The three times are in hundredths of a second: "0:30" gives 3000, an increment of "0.5" gives
  // 50.
  int movesPerControl, engineClock, clockIncrement, fixedMoveTime, maxSearchDepth;
  const char* nextWord;  // the next word left in the input, "" for none
};

TEST(FrontendSettings, ClockAndSearchLimits) {
  // Numbers too large for an int end at INT_MAX or INT_MIN. A word that is no number changes
  // nothing and stays in the input, as "x" after time.
  SettingsCase cases[] = {
      {"level", "40 5 0", 40, 30000, 0, 0, 0, ""},
      {"level", "0 2 0", 0, 12000, 0, 0, 0, ""},  // sudden death
      {"level", "40 0:30 0 next", 40, 3000, 0, 0, 0, "next"},
      {"level", "0 1:30 0.5", 0, 9000, 50, 0, 0, ""},
      {"level", "0 1 1.0", 0, 6000, 100, 0, 0, ""},
      {"level", "0 0:10 0.1", 0, 1000, 10, 0, 0, ""},
      {"level", "-3 1 0", 80, 6000, 0, 0, 0, ""},
      {"level", "1 99999999999 0", 1, INT_MAX, 0, 0, 0, ""},
      {"level", "1 -99999999999 0", 1, INT_MIN, 0, 0, 0, ""},
      {"level", "1 123456789012345678901234567890 0", 1, INT_MAX, 0, 0, 0, ""},
      {"time", "123", 80, 123, 0, 0, 0, ""},
      {"time", "99999999999", 80, INT_MAX, 0, 0, 0, ""},
      {"time", "x", 80, 30000, 0, 0, 0, "x"},
      {"st", "5", 80, 30000, 0, 500, 0, ""},
      {"st", "0.3", 80, 30000, 0, 30, 0, ""},
      {"st", "1.0", 80, 30000, 0, 100, 0, ""},
      {"st", "99999999999", 80, 30000, 0, INT_MAX, 0, ""},
      {"st", "y", 80, 30000, 0, 0, 0, "y"},
      {"sd", "4", 80, 30000, 0, 0, 4, ""},
      {"sd", "four", 80, 30000, 0, 0, 0, "four"},
      {"otim", "12", 80, 30000, 0, 0, 0, ""},
  };
  std::string dir = makeScratchDir();
  GameLog = dir + "/game.log";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.arguments);
    // Globals outlive a row: a count of 1 left by a level row would break the time rows, which
    // expect 80.
    movesPerControl = DEFAULT_MOVES_PER_CONTROL;
    clockIncrement = 0;
    resetClockSettings();
    inputFromMemory(c.arguments.data(), c.arguments.size());
    char reply[REPLY_SIZE];
    EXPECT_TRUE(runCommand(c.command, reply));
    EXPECT_EQ(std::string(reply), "");
    EXPECT_EQ(movesPerControl, c.movesPerControl);
    EXPECT_EQ(engineClock, c.engineClock);
    EXPECT_EQ(clockIncrement, c.clockIncrement);
    EXPECT_EQ(fixedMoveTime, c.fixedMoveTime);
    EXPECT_EQ(maxSearchDepth, c.maxSearchDepth);
    // Starts empty so that a row with no input left compares equal to "".
    char word[WORD_SIZE] = "";
    readWordRaw(word, sizeof word);
    EXPECT_EQ(std::string(word), c.nextWord);
  }
  inputFromStdin();
  GameLog = "game.001";
  movesPerControl = 80;
  clockIncrement = 0;
}

// level gives back the clock-based allotment; new also lifts the depth limit.
TEST(FrontendSettings, LevelAndNewLiftTheLimits) {
  std::string dir = makeScratchDir();
  GameLog = dir + "/game.log";
  // One stream feeds three commands in turn: st takes 7, sd takes 6, level takes "40 5 0".
  std::string input = "7 6 40 5 0";
  inputFromMemory(input.data(), input.size());
  char reply[REPLY_SIZE];
  runCommand("st", reply);
  runCommand("sd", reply);
  EXPECT_EQ(fixedMoveTime, 700);
  EXPECT_EQ(maxSearchDepth, 6);
  runCommand("level", reply);
  EXPECT_EQ(fixedMoveTime, 0);
  EXPECT_EQ(maxSearchDepth, 6);
  // The level command already left 30000 here, so only a different value shows that new resets the
  // clock.
  engineClock = 5;
  runCommand("new", reply);
  EXPECT_EQ(maxSearchDepth, 0);
  EXPECT_EQ(engineClock, 30000);
  EXPECT_EQ(movesPerControl, 40);  // new keeps the time control's move count
  inputFromStdin();
  GameLog = "game.001";
  movesPerControl = DEFAULT_MOVES_PER_CONTROL;
}

}  // namespace
