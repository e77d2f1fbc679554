/*
 * Drives the engine binary as a child process over two pipes, one for its input and one for its
 * output. startTarvel forks and connects it, sendText writes to it, and waitForOutput gathers
 * output in received until a text turns up. finishTarvel closes the input, drains the output and
 * collects the exit code, so it comes last.
 */
#include "support/live_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

double monotonicSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// One read of what has arrived within the milliseconds; false at the end of output.
bool readSome(LiveProgram& program, int milliseconds) {
  pollfd fd = {program.output, POLLIN, 0};
  int ready = poll(&fd, 1, milliseconds);
  // A timeout or an interrupted poll counts as not ended; the callers check their own deadlines
  // and call again.
  if (ready <= 0) return true;
  char buffer[65536];
  ssize_t got = read(program.output, buffer, sizeof buffer);
  if (got <= 0) return false;
  program.received.append(buffer, size_t(got));
  return true;
}

}  // namespace

LiveProgram startTarvel(const std::string& dir, bool nonBlockingInput) {
  LiveProgram program;
  program.dir = dir;
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return program;
  // Writing to a program that has already exited then fails with an error in sendText instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
  program.pid = fork();
  if (program.pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (chdir(dir.c_str()) != 0) _exit(126);
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    // The child must not keep the write end of its own input, or it would never see the end of
    // that input.
    for (int fd : {in[0], in[1], out[0], out[1], err}) close(fd);
    if (nonBlockingInput) fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    unsetenv("TARVELHOME");
    execl(TARVEL_BINARY, TARVEL_BINARY, (char*)nullptr);
    _exit(127);
  }
  close(in[0]);
  // With this copy left open, reading the output would never reach its end after the child exits.
  close(out[1]);
  program.input = in[1];
  program.output = out[0];
  return program;
}

void sendText(LiveProgram& program, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t put = write(program.input, text.data() + sent, text.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    sent += size_t(put);
  }
}

bool waitForOutput(LiveProgram& program, const std::string& text, double seconds) {
  double deadline = monotonicSeconds() + seconds;
  // The search covers everything received since the start, so a text that came before this call
  // matches at once.
  while (program.received.find(text) == std::string::npos) {
    double left = deadline - monotonicSeconds();
    if (left <= 0 || !readSome(program, int(left * 1000) + 1)) break;
  }
  return program.received.find(text) != std::string::npos;
}

int finishTarvel(LiveProgram& program, double seconds) {
  if (program.pid <= 0) return -1;
  close(program.input);
  double deadline = monotonicSeconds() + seconds;
  bool timedOut = false;
  for (;;) {
    double left = deadline - monotonicSeconds();
    if (left <= 0) {
      timedOut = true;
      kill(program.pid, SIGKILL);
      break;
    }
    // Reading on until the output ends keeps the program from blocking on a full pipe while it
    // shuts down.
    if (!readSome(program, int(left * 1000) + 1)) break;
  }
  close(program.output);
  int status = 0;
  waitpid(program.pid, &status, 0);
  // Marks the program as finished, so a second call returns -1 without closing the descriptors
  // again.
  program.pid = -1;
  return !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
