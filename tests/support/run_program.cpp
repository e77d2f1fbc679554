/*
 * Runs a child process with its standard streams on pipes, feeds it a script and gathers what it
 * prints until both output streams close or the time runs out. One poll loop in runTarvel serves
 * all three pipes, so a full pipe on one side cannot stall the other. The remaining functions
 * prepare directories and files for a run and pick its text apart afterwards.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Monotonic time, so a change of the wall clock cannot move a deadline.
double monotonicSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

std::string scratchRoot() {
  const char* tmp = getenv("TMPDIR");
  std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvel-tests";
  mkdir(root.c_str(), 0755);
  return root;
}

}  // namespace

std::string makeScratchDir() {
  std::string templ = scratchRoot() + "/runXXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return scratchRoot();
  return std::string(buf.data());
}

RunResult runTarvel(const RunOptions& options) {
  RunResult result;
  std::string dir = options.workDir.empty() ? makeScratchDir() : options.workDir;
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) return result;
  // A child that exits early would otherwise kill the test process on the next write; now write
  // fails and the loop deals with it.
  signal(SIGPIPE, SIG_IGN);
  pid_t child = fork();
  if (child == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // A copy of inPipe[1] left open in the child would keep its own standard input from ever
    // ending.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Removal comes before setting, so a test can still pass TARVELHOME through env although it is
    // listed in unsetEnv by default.
    for (const auto& name : options.unsetEnv) unsetenv(name.c_str());
    for (const auto& kv : options.env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
    std::vector<char*> argv;
    if (options.command.empty()) argv.push_back(const_cast<char*>(TARVEL_BINARY));
    for (const auto& a : options.command) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit leaves alone the buffers copied from the parent.
    _exit(127);
  }
  // While the parent held the write ends of the output pipes, its reads would never see the end of
  // the output.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // A blocking write of a long script could wait on a child that is itself waiting for its output
  // to be read.
  fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  std::string input = options.input;
  bool awaited = options.awaitOutput.empty();
  size_t written = 0;
  bool inOpen = true;
  // With nothing to write, a child silent until end of input would leave poll asleep up to the
  // deadline.
  if (input.empty() && awaited && options.closeInput) {
    close(inPipe[1]);
    inOpen = false;
  }
  bool outOpen = true, errOpen = true;
  double deadline = monotonicSeconds() + options.timeoutSeconds;
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    int outIdx = -1, errIdx = -1, inIdx = -1;
    if (outOpen) {
      fds[n] = {outPipe[0], POLLIN, 0};
      outIdx = n++;
    }
    if (errOpen) {
      fds[n] = {errPipe[0], POLLIN, 0};
      errIdx = n++;
    }
    if (inOpen && written < input.size()) {
      fds[n] = {inPipe[1], POLLOUT, 0};
      inIdx = n++;
    }
    double left = deadline - monotonicSeconds();
    if (left <= 0) {
      result.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    // Rounded up: 0.4 ms left gives 1, not a 0 that would spin.
    int r = poll(fds, n, int(left * 1000) + 1);
    if (r < 0 && errno == EINTR) continue;
    char buf[65536];
    if (outIdx >= 0 && (fds[outIdx].revents & (POLLIN | POLLHUP))) {
      ssize_t got = read(outPipe[0], buf, sizeof buf);
      if (got <= 0)
        outOpen = false;
      else
        result.out.append(buf, got);
      // The whole output is searched, so a text split over two reads is still found. The added
      // input makes written fall short of the size again, which puts the pipe back into the poll.
      if (!awaited && result.out.find(options.awaitOutput) != std::string::npos) {
        awaited = true;
        input += options.inputAfterOutput;
      }
    }
    if (errIdx >= 0 && (fds[errIdx].revents & (POLLIN | POLLHUP))) {
      ssize_t got = read(errPipe[0], buf, sizeof buf);
      if (got <= 0)
        errOpen = false;
      else
        result.err.append(buf, got);
    }
    if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
      // A full pipe (EAGAIN) is tried again later. Another error counts the script as written, and
      // the loop goes on collecting output.
      ssize_t put = write(inPipe[1], input.data() + written, input.size() - written);
      if (put > 0)
        written += put;
      else if (put < 0 && errno != EAGAIN)
        written = input.size();
    }
    if (inOpen && awaited && written >= input.size() && options.closeInput) {
      close(inPipe[1]);
      inOpen = false;
    }
  }
  if (inOpen) close(inPipe[1]);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

RunResult runTarvelInput(const std::string& input, const std::string& dir) {
  RunOptions options;
  options.input = input;
  options.workDir = dir;
  return runTarvel(options);
}

// A file that cannot be opened reads as "".
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : splitLines(text))
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  return found;
}
