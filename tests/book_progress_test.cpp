// createbook's progress lines: on standard error only when it is a terminal, at most
// one a second; with standard error on a pipe every byte is as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/interface_run.h"
#include "support/run_program.h"

namespace {

const std::string GAME = "[Event \"t\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n\n";

std::string games(int count) {
  std::string text;
  for (int i = 0; i < count; i++) text += GAME;
  return text;
}

constexpr int FIRST_GAMES = 1500, SECOND_GAMES = 500;
const std::string NO_BOOK = "Could not open book file.\n";

struct BuildRun {
  std::string out, err, book;
  double seconds = 0;
  int exitCode = -1;
};

// Opens a pseudo-terminal; the slave's descriptor goes to *slave.
int openTerminal(int* slave) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  *slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  return *slave < 0 ? -1 : master;
}

// createbook reads its games from a pipe that delivers them in two parts, the
// second after a pause: the build then lasts longer than a second on any machine.
// The reader asks for 64 KiB at a time, so the first part is longer than that.
BuildRun buildFromPipe(bool errorOnTerminal, double pauseSeconds) {
  BuildRun run;
  std::string dir = makeScratchDir(), source = dir + "/games.pgn";
  if (mkfifo(source.c_str(), 0600) != 0) return run;
  int inPipe[2], outPipe[2], errRead = -1, errWrite = -1;
  if (pipe(inPipe) || pipe(outPipe)) return run;
  if (errorOnTerminal) {
    errRead = openTerminal(&errWrite);
  } else {
    int errPipe[2];
    if (pipe(errPipe) == 0) errRead = errPipe[0], errWrite = errPipe[1];
  }
  if (errRead < 0) return run;
  signal(SIGPIPE, SIG_IGN);
  double start = monotonicSeconds();
  pid_t child = fork();
  if (child == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errWrite, 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errRead, errWrite}) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    unsetenv("TARVELHOME");
    execl(TARVEL_BINARY, TARVEL_BINARY, (char*)nullptr);
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errWrite);
  const std::string script = "createbook games.pgn\nquit\n";
  EXPECT_EQ(write(inPipe[1], script.data(), script.size()), ssize_t(script.size()));
  close(inPipe[1]);

  // The engine opens the pipe when it reaches createbook; the games are few enough
  // for its dots to fit the output pipe meanwhile.
  int sourceFd = open(source.c_str(), O_WRONLY);
  std::string first = games(FIRST_GAMES), second = games(SECOND_GAMES);
  EXPECT_EQ(write(sourceFd, first.data(), first.size()), ssize_t(first.size()));
  usleep(useconds_t(pauseSeconds * 1e6));
  EXPECT_EQ(write(sourceFd, second.data(), second.size()), ssize_t(second.size()));
  close(sourceFd);

  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0}, {errOpen ? errRead : -1, POLLIN, 0}};
    if (poll(fds, 2, 60000) <= 0) break;
    char buffer[4096];
    for (int i = 0; i < 2; i++) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      // A terminal whose last writer has gone reads as an error, a pipe as its end.
      if (got <= 0)
        (i == 0 ? outOpen : errOpen) = false;
      else
        (i == 0 ? run.out : run.err).append(buffer, got);
    }
  }
  close(outPipe[0]);
  close(errRead);
  int status = 0;
  waitpid(child, &status, 0);
  run.seconds = monotonicSeconds() - start;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.book = readFile(dir + "/book.bin");
  // The terminal turns each newline into carriage return and newline.
  std::string err;
  for (char c : run.err)
    if (c != '\r') err += c;
  run.err = err;
  return run;
}

struct ProgressLine {
  long games = -1, positions = -1, rate = -1;
  bool last = false;
};

// "createbook: G parties lues, P positions, R positions/s", ", fini." on the last.
ProgressLine readProgressLine(const std::string& text) {
  ProgressLine line;
  int end = 0;
  if (sscanf(text.c_str(), "createbook: %ld parties lues, %ld positions, %ld positions/s%n",
             &line.games, &line.positions, &line.rate, &end) != 3)
    return ProgressLine();
  std::string rest = text.substr(end);
  line.last = rest == ", fini.";
  if (!line.last && !rest.empty()) return ProgressLine();
  return line;
}

TEST(BookProgress, OnATerminalAtMostOneLineASecond) {
  BuildRun run = buildFromPipe(true, 1.5);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  for (const std::string& text : splitLines(run.err))
    if (!text.empty() && text + "\n" != NO_BOOK) lines.push_back(text);
  ASSERT_GE(lines.size(), 2u) << run.err;
  // The pause's line, at most one for each further second, and the last line.
  EXPECT_LE(double(lines.size()), run.seconds + 1) << run.err;
  long lastGames = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    ProgressLine line = readProgressLine(lines[i]);
    ASSERT_GE(line.games, 0) << lines[i];
    EXPECT_EQ(line.positions, 6 * line.games) << lines[i];
    EXPECT_GE(line.games, i == 0 ? 1 : lastGames) << lines[i];
    EXPECT_EQ(line.last, i + 1 == lines.size()) << lines[i];
    lastGames = line.games;
  }
  EXPECT_EQ(lastGames, FIRST_GAMES + SECOND_GAMES);
}

TEST(BookProgress, OnAPipeTheOutputIsAsBefore) {
  BuildRun piped = buildFromPipe(false, 1.5), terminal = buildFromPipe(true, 1.5);
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.err, NO_BOOK);
  EXPECT_NE(terminal.err, "");
  EXPECT_EQ(piped.out, terminal.out);
  EXPECT_EQ(piped.out.find("createbook:"), std::string::npos);
  EXPECT_EQ(piped.book, terminal.book);
  EXPECT_FALSE(piped.book.empty());
}

}  // namespace
