#include "support/interface_run.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string findProgram(const std::string& name) {
  std::string path = std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/games:/usr/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

double monotonicSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

int runGroup(const std::vector<std::string>& argv, const std::string& dir,
             const std::string& logFile, double timeoutSeconds) {
  // Output waiting in the buffers would be written once more by the child.
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HOME", dir.c_str(), 1);
    if (!freopen(logFile.c_str(), "w", stdout) || !freopen(logFile.c_str(), "a", stderr))
      _exit(126);
    if (!freopen("/dev/null", "r", stdin)) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  setpgid(child, child);
  double deadline = monotonicSeconds() + timeoutSeconds;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (monotonicSeconds() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(200 * 1000);
  }
  // Whatever the match left behind (an engine that outlived xboard) goes too.
  kill(-child, SIGKILL);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string makeDir(const std::string& path) {
  mkdir(path.c_str(), 0755);
  return path;
}

std::vector<std::string> headlessXboard(const std::string& xvfbRun, const std::string& xboard,
                                        const std::string& pgnFile, const std::string& debugFile) {
  return {xvfbRun,         "-a",   xboard,        "-sgf", pgnFile,  "-noGUI",           "-xexit",
          "-autoCallFlag", "true", "-testClaims", "true", "-debug", "-nameOfDebugFile", debugFile};
}
