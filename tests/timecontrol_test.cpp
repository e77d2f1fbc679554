// The clock, the allotment and its extension, and input or a signal stopping a search.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "search_fixture.h"

namespace {

struct AllotmentCase {
  long long clock;
  int movesPerControl, gamePly;
  long long expected;
};

const AllotmentCase ALLOTMENTS[] = {
    {30000, 40, 0, 769},    // level 40 5 0, first move: 39 moves left
    {30000, 40, 69, 6000},  // 34 full moves played: 5 left
    {30000, 40, 70, 7500},  // 35 played: 4 left, and never fewer
    {30000, 40, 80, 769},   // a new control begins
    {12000, 80, 0, 151},
    {30000, 1, 0, 7500},  // one move per control: always 4
    {30000, 1, 57, 7500},
    {100, 80, 0, MIN_ALLOTMENT},     // time 100 early in the game
    {0, 40, 10, MIN_ALLOTMENT},      // flag down
    {-4000, 40, 10, MIN_ALLOTMENT},  // a negative clock never means endless thinking
    {-4000, 40, 78, MIN_ALLOTMENT},
};

TEST(TimeControl, AllotmentFromTheClockSettings) {
  for (const AllotmentCase& c : ALLOTMENTS)
    EXPECT_EQ(allotmentFor(c.clock, c.movesPerControl, c.gamePly), c.expected)
        << c.clock << " " << c.movesPerControl << " " << c.gamePly;
}

TEST(TimeControl, FixedMoveTimeReplacesTheAllotmentWithoutExtension) {
  setUpSearch("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  engineClock = DEFAULT_ENGINE_CLOCK;
  fixedMoveTime = 250;
  startTimeAllotment();
  EXPECT_EQ(timeAllotment, 250);
  searchStart = nowCentiseconds() - 300;
  prev_root_score = 100;
  root_score = 0;
  EXPECT_TRUE(timeCheck());
  EXPECT_EQ(timeextension, 0);
  fixedMoveTime = 0;
}

TEST(TimeControl, AFallingScoreDoublesTheAllotmentOnce) {
  initEngineOnce();
  logToScratch();
  fixedMoveTime = 0;
  timeAllotment = 50;
  timeextension = 0;
  searchStart = nowCentiseconds() - 40;
  prev_root_score = 20;
  root_score = -21;
  EXPECT_FALSE(timeCheck()) << "within the allotment";
  searchStart = nowCentiseconds() - 60;
  EXPECT_FALSE(timeCheck()) << "41 below the last iteration: extended";
  EXPECT_EQ(timeextension, 50);
  EXPECT_EQ(timeAllotment, 100);
  searchStart = nowCentiseconds() - 120;
  EXPECT_TRUE(timeCheck()) << "a second time-out stops the search";
  EXPECT_EQ(timeAllotment, 100);
  std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "root_score = -21, prev_root_score = 20, timeextension = 0");
  EXPECT_EQ(log[1], "timeextension = 50");

  timeAllotment = 50;
  timeextension = 0;
  root_score = -20;
  searchStart = nowCentiseconds() - 60;
  EXPECT_TRUE(timeCheck()) << "40 below is no reason to extend";
}

TEST(TimeControl, ClockCountsCentisecondsForward) {
  long long a = nowCentiseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  long long b = nowCentiseconds();
  EXPECT_GE(a, 0);
  EXPECT_GE(b - a, 5);
  EXPECT_LE(b - a, 30);
}

// Analysis never ends by the clock; only what arrives on standard input stops it.
class InterruptTest : public testing::Test {
 protected:
  void SetUp() override {
    setUpSearch("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    pollingOff = false;
    analyzeMode = true;
    engineClock = 100;
    logToScratch();
  }
  void TearDown() override { analyzeMode = false; }

  // Runs the search while feeder writes to standard input; returns the search's output.
  template <typename Feeder>
  std::string searchWhile(Feeder feeder) {
    testing::internal::CaptureStdout();
    std::thread thread(feeder);
    searchPosition(WHITE);
    finished_ = std::chrono::steady_clock::now();
    thread.join();
    return testing::internal::GetCapturedStdout();
  }

  bool rootHasBestMove() const {
    const MoveList& list = pos.moveLists[1];
    for (int i = 0; i < list.count; i++)
      if (list.entries[i].move == pvTable[1][0].move) return true;
    return false;
  }

  std::chrono::steady_clock::time_point finished_;
};

TEST_F(InterruptTest, AWordStopsTheSearchAndIsReadNext) {
  PipeStdin input;
  std::chrono::steady_clock::time_point sent;
  searchWhile([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sent = std::chrono::steady_clock::now();
    input.write("e2e4\n");
  });
  double ms = std::chrono::duration<double, std::milli>(finished_ - sent).count();
  EXPECT_LT(ms, 50.0);
  EXPECT_TRUE(rootHasBestMove());
  char word[WORD_SIZE];
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  EXPECT_STREQ(word, "e2e4");
  std::vector<std::string> log = logLines();
  EXPECT_TRUE(contains(log, "Interrompu pour: e"));
  EXPECT_TRUE(contains(log, "Abort est a true"));
}

TEST_F(InterruptTest, ADotAsksForStatusAndTheSearchGoesOn) {
  PipeStdin input;
  std::string out = searchWhile([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    input.write(".\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    input.write("exit\n");
  });
  // The status line: depth, score, centiseconds, nodes, variation, like the log's copy.
  std::vector<std::string> log = logLines();
  EXPECT_TRUE(contains(log, "Interrompu pour: ."));
  EXPECT_TRUE(contains(log, "Interrompu pour: e"));
  std::string status;
  for (size_t i = 0; i + 1 < log.size(); i++)
    if (log[i] == "Interrompu pour: .") status = log[i + 1];
  ASSERT_FALSE(status.empty());
  EXPECT_NE(out.find("\n" + status + "\n"), std::string::npos) << status;
  // Progress went on after the status line.
  size_t at = out.find("\n" + status + "\n");
  EXPECT_NE(out.find("stat01: ", at), std::string::npos);
  char word[WORD_SIZE];
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  EXPECT_STREQ(word, "exit");
}

TEST_F(InterruptTest, ASignalStopsTheSearchWhichThenWaitsForInput) {
  PipeStdin input;
  std::chrono::steady_clock::time_point signalled;
  searchWhile([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    signalled = std::chrono::steady_clock::now();
    abortFlag = 1;  // what the SIGINT handler stores
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    input.write("force\n");
  });
  double ms = std::chrono::duration<double, std::milli>(finished_ - signalled).count();
  EXPECT_GE(ms, 150.0) << "waited for the character";
  EXPECT_TRUE(rootHasBestMove());
  char word[WORD_SIZE];
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  EXPECT_STREQ(word, "force");
}

TEST_F(InterruptTest, InputAlreadyWaitingStopsTheSearchWithALegalMove) {
  const char script[] = "quit\n";
  inputFromMemory(script, sizeof script - 1);
  analyzeMode = false;
  engineClock = DEFAULT_ENGINE_CLOCK;
  testing::internal::CaptureStdout();
  searchPosition(WHITE);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(contains(logLines(), "Interrompu pour: q"));
  EXPECT_TRUE(rootHasBestMove());
  char word[WORD_SIZE];
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  EXPECT_STREQ(word, "quit");
  inputFromStdin();
}

}  // namespace
