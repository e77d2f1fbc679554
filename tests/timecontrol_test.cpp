// The clock, the allotment and its extension, and input or a signal stopping a search.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "search_fixture.h"

namespace {

// The host's clock before a move: clock and increment in centiseconds, level's moves
// per control (0: sudden death) and the half-moves played, st in centiseconds.
struct AllotmentCase {
  const char* what;
  long long clock, increment;
  int movesPerControl, gamePly;
  long long moveTime;
  long long target, bound;
};

const AllotmentCase ALLOTMENTS[] = {
    // A repeating control divides the clock by the moves left, never by fewer than 4.
    {"40/5', move 1", 30000, 0, 40, 0, 0, 769, 9980},
    {"40/5', move 35", 30000, 0, 40, 68, 0, 6000, 9980},
    {"40/5', move 36", 30000, 0, 40, 70, 0, 7500, 9980},
    {"40/5', move 39", 30000, 0, 40, 76, 0, 7500, 9980},
    {"40/5', move 40", 30000, 0, 40, 78, 0, 7500, 9980},
    {"40/5', move 41: a new control", 30000, 0, 40, 80, 0, 769, 9980},
    {"one move per control", 30000, 0, 1, 57, 0, 7500, 9980},
    {"40/15\", move 1", 1500, 0, 40, 0, 0, 38, 480},
    {"the last moves of a control at 2 s: the bound", 200, 0, 40, 76, 0, 46, 46},
    // Sudden death: a fixed horizon of moves still to play, and most of the increment.
    {"1' + 0, move 1", 6000, 0, 0, 0, 0, 199, 1980},
    {"1' + 1\", move 1", 6000, 100, 0, 0, 0, 274, 1980},
    {"2' + 0, move 1", 12000, 0, 0, 0, 0, 399, 3980},
    {"10 s + 0.1 s, move 1", 1000, 10, 0, 0, 0, 39, 313},
    {"sudden death, 3 s left", 300, 0, 0, 90, 0, 9, 80},
    {"sudden death, 2 s + 0.1 s", 200, 10, 0, 90, 0, 13, 46},
    {"1 s left, 1 s increment: the bound", 100, 100, 0, 90, 0, 13, 13},
    {"sudden death, move 75", 3000, 0, 0, 148, 0, 99, 980},
    {"sudden death, move 76", 3000, 0, 0, 150, 0, 99, 980},
    {"sudden death, move 79", 3000, 0, 0, 156, 0, 99, 980},
    {"sudden death, move 80", 3000, 0, 0, 158, 0, 99, 980},
    {"1 s left, no increment", 100, 0, 0, 120, 0, 2, 13},
    {"1 s left, repeating control", 100, 0, 40, 70, 0, 13, 13},
    {"clock below the reserve", 15, 0, 0, 120, 0, MIN_ALLOTMENT, MIN_ALLOTMENT},
    {"clock below the reserve, increment", 15, 50, 0, 120, 0, MIN_ALLOTMENT, MIN_ALLOTMENT},
    {"flag down", 0, 0, 40, 10, 0, MIN_ALLOTMENT, MIN_ALLOTMENT},
    {"a negative clock never means endless thinking", -4000, 0, 40, 78, 0, MIN_ALLOTMENT,
     MIN_ALLOTMENT},
    {"negative clock, sudden death", -4000, 100, 0, 78, 0, MIN_ALLOTMENT, MIN_ALLOTMENT},
    // A fixed time per move is firm and leaves the host a little of it.
    {"st 0.5", 30000, 0, 40, 0, 50, 45, 45},
    {"st 5, whatever the clock", 10, 0, 0, 0, 500, 480, 480},
    {"st 0.01", 30000, 0, 40, 0, 1, 1, 1},
};

TEST(TimeControl, AllotmentForEveryControl) {
  for (const AllotmentCase& c : ALLOTMENTS) {
    SCOPED_TRACE(c.what);
    ClockState state = {c.clock, c.increment, movesToGoInControl(c.movesPerControl, c.gamePly),
                        c.moveTime};
    Allotment a = allotTime(state);
    EXPECT_EQ(a.target, c.target);
    EXPECT_EQ(a.bound, c.bound);
  }
}

// Every move taking its whole target and 10 ms more for the host: at 1' + 0 a game of
// 150 moves still ends with more than 100 ms left, and with an increment the clock
// settles above the reserve however long the game.
TEST(TimeControl, ALongSuddenDeathGameKeepsTimeOnTheClock) {
  struct {
    long long clock, increment;
    int moves;
    long long least;
  } cases[] = {{6000, 0, 150, 10}, {1000, 10, 400, CLOCK_RESERVE}, {6000, 100, 400, CLOCK_RESERVE}};
  for (const auto& c : cases) {
    long long clock = c.clock;
    for (int move = 1; move <= c.moves; move++) {
      clock += c.increment - allotTime({clock, c.increment, 0, 0}).target - 1;
      ASSERT_GT(clock, c.least) << c.clock << " + " << c.increment << ", move " << move;
    }
  }
}

struct ClockWordCase {
  const char* text;
  long long centiseconds;
};

// level's base time (minutes or minutes:seconds) and its increment (real seconds).
TEST(TimeControl, ClockWordsOfTheHosts) {
  const ClockWordCase bases[] = {
      {"5", 30000},
      {"0:30", 3000},
      {"1:30", 9000},
      {"0", 0},
      {"2:05", 12500},
      {"0:0.5", 50},
      {"x", 0},
      {"-1", -6000},
      {"10:", 60000},
      {"1.5", 6000},
      {"99999999999999999999", 999999996000LL},
  };
  for (const auto& c : bases) EXPECT_EQ(baseTimeCentiseconds(c.text), c.centiseconds) << c.text;
  const ClockWordCase increments[] = {
      {"0", 0},     {"1", 100}, {"0.5", 50}, {"1.0", 100}, {"0.1", 10},
      {"0.001", 1}, {"-2", 0},  {"x", 0},    {"nan", 0},   {"1e30", 1000000000000LL},
  };
  for (const auto& c : increments)
    EXPECT_EQ(incrementCentiseconds(c.text), c.centiseconds) << c.text;
}

TEST(TimeControl, FixedMoveTimeReplacesTheAllotmentWithoutExtension) {
  setUpSearch("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  engineClock = DEFAULT_ENGINE_CLOCK;
  fixedMoveTime = 250;
  startTimeAllotment();
  EXPECT_EQ(timeAllotment, 230);
  EXPECT_EQ(timeBound, 230);
  searchStart = nowCentiseconds() - 240;
  prev_root_score = 100;
  root_score = 0;
  EXPECT_TRUE(timeCheck());
  EXPECT_EQ(timeextension, 0);
  fixedMoveTime = 0;
}

TEST(TimeControl, AFallingScoreDoublesTheAllotmentOnce) {
  initEngineOnce();
  logToScratch();
  timeAllotment = 50;
  timeBound = 1000;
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

// 40/5' at move 36: a quarter of the clock, and the extension only up to the bound.
TEST(TimeControl, TheExtensionStopsAtTheBound) {
  initEngineOnce();
  logToScratch();
  Allotment a = allotTime({30000, 0, 5, 0});
  ASSERT_EQ(a.target, 7500);
  ASSERT_EQ(a.bound, 9980);
  timeAllotment = a.target;
  timeBound = a.bound;
  timeextension = 0;
  prev_root_score = 0;
  root_score = -100;
  searchStart = nowCentiseconds() - 7600;
  EXPECT_FALSE(timeCheck());
  EXPECT_EQ(timeextension, 2480);
  EXPECT_EQ(timeAllotment, 9980);
  searchStart = nowCentiseconds() - 9990;
  EXPECT_TRUE(timeCheck());
  EXPECT_EQ(logLines().back(), "timeextension = 2480");

  // A poll that comes late finds the bound passed: no extension, whatever the score.
  timeAllotment = a.target;
  timeextension = 0;
  EXPECT_TRUE(timeCheck());
  EXPECT_EQ(timeextension, 0);
  // With the target at the bound there is no room to extend.
  timeAllotment = timeBound = 13;
  searchStart = nowCentiseconds() - 14;
  EXPECT_TRUE(timeCheck());
  EXPECT_EQ(timeextension, 0);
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

// The modern clock: an iteration may run to three allotments within the bound, and
// the next one is begun only before a share of the allotment that shrinks while the
// best move stands; a firm time, no limit or the bench always go on. The clock runs on
// during the test, so the cases that go on keep a margin below their mark.
TEST(TimeControl, TheModernClockDecidesBetweenIterations) {
  initEngineOnce();
  logToScratch();
  searchStyle = SEARCH_MODERN;
  pollingOff = false;
  noTimeLimit = false;
  analyzeMode = false;
  struct Case {
    long long used, bound;
    bool stopsWithin;
  } within[] = {{95, 1000, false}, {150, 1000, false}, {290, 1000, false},
                {300, 1000, true}, {190, 200, false},  {200, 200, true}};
  for (const Case& c : within) {
    timeAllotment = 100;
    timeBound = c.bound;
    searchStart = nowCentiseconds() - c.used;
    EXPECT_EQ(timeCheck(), c.stopsWithin) << c.used << " of bound " << c.bound;
  }
  struct NextCase {
    long long used;
    int stable;
    bool next;
  } next[] = {{99, 0, true},  {101, 1, false}, {62, 2, true},
              {64, 3, false}, {44, 4, true},   {46, 9, false}};
  timeAllotment = 100;
  timeBound = 1000;
  for (const NextCase& c : next) {
    searchStart = nowCentiseconds() - c.used;
    EXPECT_EQ(modernTimeForNextIteration(c.stable), c.next) << c.used << " " << c.stable;
  }
  searchStart = nowCentiseconds() - 90;
  noTimeLimit = true;
  EXPECT_TRUE(modernTimeForNextIteration(9)) << "no limit";
  noTimeLimit = false;
  pollingOff = true;
  EXPECT_TRUE(modernTimeForNextIteration(9)) << "the bench";
  pollingOff = false;
  timeBound = timeAllotment;
  EXPECT_TRUE(modernTimeForNextIteration(9)) << "a firm time";
  searchStyle = SEARCH_CLASSIC;
}
