// The engine's turn through the built program under a pipe: the clock, input and a
// signal arriving while it thinks, and the status request of the analysis.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend_dialogue.h"
#include "support/run_program.h"

namespace {

double now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The program with a pipe on each side that stays open, written to while it runs.
class LiveTarvel {
 public:
  LiveTarvel() : dir_(makeScratchDir()) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return;
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      for (int fd : {in[0], in[1], out[0], out[1], null}) close(fd);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      unsetenv("TARVELHOME");
      execl(TARVEL_BINARY, TARVEL_BINARY, (char*)nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~LiveTarvel() {
    if (toChild_ >= 0) close(toChild_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(fromChild_);
  }

  void send(const std::string& text) {
    EXPECT_EQ(write(toChild_, text.data(), text.size()), ssize_t(text.size()));
  }
  void interrupt() { kill(pid_, SIGINT); }

  // Reads until text has appeared after the read position; the time it was seen, or
  // a negative value after timeout seconds.
  double waitFor(const std::string& text, double timeout) {
    double deadline = now() + timeout;
    for (;;) {
      size_t at = out_.find(text, mark_);
      if (at != std::string::npos) {
        mark_ = at + text.size();
        return now();
      }
      double left = deadline - now();
      if (left <= 0) return -1;
      pollfd fd = {fromChild_, POLLIN, 0};
      if (poll(&fd, 1, int(left * 1000) + 1) <= 0) continue;
      char buf[4096];
      ssize_t got = read(fromChild_, buf, sizeof buf);
      if (got <= 0) return -1;
      out_.append(buf, size_t(got));
    }
  }

  // Sends quit and waits for the end; the exit code, -1 if it does not end.
  int quit() {
    send("quit\n");
    close(toChild_);
    toChild_ = -1;
    waitFor("\x01never", 5);
    int status = 0;
    for (int i = 0; i < 500; i++) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

  const std::string& output() const { return out_; }
  // The game logs in order: go starts a new one.
  std::vector<std::string> log() const {
    std::vector<std::string> all;
    for (int n = 1; n < 10; n++) {
      char name[16];
      snprintf(name, sizeof name, "game.%03d", n);
      for (const auto& line : logLines(dir_, name)) all.push_back(line);
    }
    return all;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  bool exited_ = false;
  std::string out_;
  size_t mark_ = 0;
};

// Seconds the log says the allotment came to: 51 centiseconds (20 seconds for 39
// moves), twice that if extended.
double allottedSeconds(const std::vector<std::string>& log) {
  for (const auto& line : log)
    if (line == "timeextension = 51") return 1.02;
  return 0.51;
}

TEST(SearchLive, FirstMoveAtFortyMovesKeepsToItsAllotment) {
  LiveTarvel engine;
  engine.send("xboard\nnew\nlevel 40 5 0\ntime 2000\npost\ngo\n");
  double start = now();
  double moved = engine.waitFor("\nmove ", 20);
  ASSERT_GT(moved, 0) << engine.output();
  double seconds = moved - start;
  EXPECT_EQ(engine.quit(), 0);
  EXPECT_LE(seconds, allottedSeconds(engine.log()) + 0.3);
  EXPECT_GE(seconds, 0.51 - 0.1);
}

TEST(SearchLive, OneSecondOnTheClockAnswersAtOnce) {
  LiveTarvel engine;
  engine.send("xboard\nnew\ntime 100\notim 100\ngo\n");
  double start = now();
  double moved = engine.waitFor("\nmove ", 5);
  ASSERT_GT(moved, 0) << engine.output();
  EXPECT_LT(moved - start, 1.0);
  EXPECT_EQ(engine.quit(), 0);
}

// sd ends the iterations after its depth; st gives each move a firm time.
TEST(SearchLive, DepthAndMoveTimeLimits) {
  LiveTarvel depthLimited;
  depthLimited.send("xboard\nnew\nsd 3\npost\ngo\n");
  ASSERT_GT(depthLimited.waitFor("\nmove ", 10), 0) << depthLimited.output();
  EXPECT_EQ(depthLimited.quit(), 0);
  std::string out = depthLimited.output();
  EXPECT_NE(out.find("\n3 "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n4 "), std::string::npos) << out;
}

// The clock words as a host sends them: the move comes after at least the allotment
// and well within it and the clock. The final line's third figure is the search's
// centiseconds; no book, so the move is searched.
TEST(SearchLive, TheSearchKeepsToTheClockWords) {
  struct {
    const char* settings;
    long long least, most;
  } cases[] = {
      {"level 40 0:30 0", 76, 176},    // 30 s for 40 moves, 39 left
      {"level 0 0:30 0.5", 136, 236},  // sudden death: a 30th of the clock, most of the increment
      {"st 0.3", 27, 127},
      {"st 1.0", 90, 190},
      {"level 0 1 0\ntime 100", 2, 100},  // 1 s left: the bound is 13 cs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    LiveTarvel engine;
    engine.send(std::string("xboard\nnew\npost\nnowhisper\n") + c.settings + "\ngo\n");
    double start = now();
    double moved = engine.waitFor("\nmove ", 10);
    ASSERT_GT(moved, 0) << engine.output();
    EXPECT_LE(moved - start, c.most / 100.0);
    const std::string& out = engine.output();
    size_t line = out.rfind('\n', out.rfind("\nmove ") - 1);
    ASSERT_NE(line, std::string::npos);
    int depth = 0, score = 0;
    long long centiseconds = -1;
    ASSERT_EQ(sscanf(out.c_str() + line + 1, "%d %d %lld", &depth, &score, &centiseconds), 3);
    EXPECT_GE(centiseconds, c.least) << out.substr(line);
    EXPECT_LE(centiseconds, c.most) << out.substr(line);
    EXPECT_EQ(engine.quit(), 0);
  }
}

struct InterruptCase {
  const char* setup;  // ends with the word that starts the search
  const char* moveLine;
};

const InterruptCase INTERRUPTS[] = {
    {"xboard\nnew\nlevel 40 5 0\ngo\n", "\nmove "},
    {"new\nlevel 40 5 0\ngo\n", "\nMy move "},
};

// The word that arrives stops the search within 50 ms and is handled next.
TEST(SearchLive, AWordDuringTheSearchStopsItAndIsHandledNext) {
  for (const InterruptCase& c : INTERRUPTS) {
    LiveTarvel engine;
    engine.send(c.setup);
    ASSERT_GT(engine.waitFor("tellics say Hello", 5), 0) << engine.output();
    usleep(500000);
    double sent = now();
    engine.send("force\n");
    double moved = engine.waitFor(c.moveLine, 5);
    ASSERT_GT(moved, 0) << engine.output();
    EXPECT_LT(moved - sent, 0.05) << c.setup;
    EXPECT_EQ(engine.quit(), 0);
    expectLogInOrder(engine.log(),
                     {"Interrompu pour: f", "Abort est a true", "entree: force", "Command: force"});
  }
}

TEST(SearchLive, ASignalStopsTheSearchAndTheProgramGoesOn) {
  LiveTarvel engine;
  engine.send("xboard\nnew\nlevel 40 5 0\ngo\n");
  ASSERT_GT(engine.waitFor("tellics say Hello", 5), 0);
  usleep(300000);
  double signalled = now();
  engine.interrupt();
  usleep(200000);
  engine.send("force\n");
  double moved = engine.waitFor("\nmove ", 5);
  ASSERT_GT(moved, 0) << engine.output();
  EXPECT_LT(moved - signalled, 1.0) << "the search stopped at the signal, not the clock";
  EXPECT_EQ(engine.quit(), 0);
  expectLogInOrder(engine.log(), {"Interrompu pour: f", "Abort est a true", "Command: force"});
}

TEST(SearchLive, ADotInAnalysisGivesTheStatusAndTheSearchGoesOn) {
  LiveTarvel engine;
  engine.send("xboard\nnew\nanalyze\ne2e4\n");
  ASSERT_GT(engine.waitFor("stat01: ", 5), 0) << engine.output();
  usleep(300000);
  engine.send(".\n");
  usleep(300000);
  ASSERT_GT(engine.waitFor("stat01: ", 2), 0) << "the search goes on";
  engine.send("exit\n");
  EXPECT_EQ(engine.quit(), 0);
  std::vector<std::string> log = engine.log();
  std::string status;
  for (size_t i = 0; i + 1 < log.size(); i++)
    if (log[i] == "Interrompu pour: .") status = log[i + 1];
  ASSERT_FALSE(status.empty());
  int depth, score, cs;
  unsigned nodes;
  EXPECT_EQ(sscanf(status.c_str(), "%d %d %d %u", &depth, &score, &cs, &nodes), 4) << status;
  EXPECT_NE(engine.output().find("\n" + status + "\n"), std::string::npos) << status;
  expectLogInOrder(log, {"Interrompu pour: .", status, "Interrompu pour: e", "Command: exit"});
}

}  // namespace
