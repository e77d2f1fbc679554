/*
 * Finds programs, runs them as process groups that can be killed whole, and prepares the command
 * line of a headless xboard match. headlessXboard writes the settings file, then asks for the
 * namespace wrapper, which is tried out through runGroup before it is accepted, and puts the
 * xboard command behind it. The resulting argv has the form runGroup takes. savedEngineList works
 * on the text of the settings xboard saved and picks the engine entries out of it.
 */
#include "support/interface_run.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/run_program.h"

std::string findProgram(const std::string& name) {
  std::string path = std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/games:/usr/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    // An empty PATH element, as in a::b, is skipped; without the test the candidate would be /name
    // in the root directory.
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
    // Parent and child both set the group, since either may run first after the fork: the group
    // must exist before the parent kills by its number, and before the program starts children of
    // its own.
    setpgid(0, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HOME", dir.c_str(), 1);
    // Standard error is opened for appending, after standard output has emptied the file, so that
    // the second open does not truncate it again.
    if (!freopen(logFile.c_str(), "w", stdout) || !freopen(logFile.c_str(), "a", stderr))
      _exit(126);
    if (!freopen("/dev/null", "r", stdin)) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] must be a path such as findProgram returns. Coming
    // back from it means failure, told as 127; a failed set-up step gives 126.
    execv(args[0], args.data());
    _exit(127);
  }
  setpgid(child, child);
  double deadline = monotonicSeconds() + timeoutSeconds;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (monotonicSeconds() > deadline) {
      // The negative number addresses the whole group. The waitpid after it collects the killed
      // child, so no zombie stays behind.
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(200 * 1000);
  }
  // Whatever the match left behind (an engine that outlived xboard) goes too.
  kill(-child, SIGKILL);
  // A program that exits with 3 gives 3; one ended by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string makeDir(const std::string& path) {
  mkdir(path.c_str(), 0755);
  return path;
}

namespace {

const char* const SYSTEM_XBOARD_SETTINGS = "/etc/xboard/xboard.conf";

// The system's xboard settings without the options that name a settings file.
std::string systemSettingsOfNoUser() {
  std::string kept;
  for (const std::string& line : splitLines(readFile(SYSTEM_XBOARD_SETTINGS)))
    if (line.rfind("-settingsFile", 0) != 0 && line.rfind("-saveSettingsFile", 0) != 0 &&
        line.rfind("-ini", 0) != 0)
      kept += line + "\n";
  return kept;
}

// The words that run a command in a mount namespace where the system's settings read
// no user's file and, with pluginShare, only that prefix's plugins are seen; empty
// when no such namespace can be had (no unshare, no privilege).
std::vector<std::string> privateSettingsNamespace(const std::string& dir,
                                                  const std::string& pluginShare) {
  std::string unshare = findProgram("unshare"), sh = findProgram("sh");
  if (unshare.empty() || sh.empty()) return {};
  std::string settings;
  if (fileExists(SYSTEM_XBOARD_SETTINGS)) {
    settings = dir + "/system-xboard.conf";
    writeFile(settings, systemSettingsOfNoUser());
  }
  std::vector<std::string> wrapper = {unshare, "--mount"};
  // An ordinary user may not mount; mapped to root in a user namespace of its own, the process may
  // do so inside it.
  if (geteuid() != 0) wrapper.push_back("--map-root-user");
  // The script gets the settings copy as $1, the plugin prefix as $2 and an empty directory as $3;
  // an empty $1 or $2 skips its mounts. After shift 3 the remaining words are the command, which
  // exec puts in the shell's place. With -e a failed mount ends the script, so the command never
  // runs half isolated.
  wrapper.insert(wrapper.end(),
                 {sh, "-ec",
                  "[ -z \"$1\" ] || mount --bind \"$1\" " + std::string(SYSTEM_XBOARD_SETTINGS) +
                      "\n"
                      "if [ -n \"$2\" ]; then\n"
                      "  mount --bind \"$2\" /usr/local/share\n"
                      "  [ ! -d /usr/share/games/plugins ] || mount --bind \"$3\" "
                      "/usr/share/games/plugins\n"
                      "fi\n"
                      "shift 3\n"
                      "exec \"$@\"\n",
                  "sh", settings, pluginShare, makeDir(dir + "/no-plugins")});
  std::vector<std::string> probe = wrapper;
  probe.push_back(findProgram("true"));
  // Having unshare installed does not mean the kernel permits it, so the complete wrapper is run
  // once around a harmless command, mounts included.
  if (runGroup(probe, dir, dir + "/namespace-probe.log", 60) != 0) return {};
  return wrapper;
}

}  // namespace

HeadlessXboard headlessXboard(const std::string& xvfbRun, const std::string& xboard,
                              const std::string& dir, const std::string& pgnFile,
                              const std::string& debugFile, const std::string& pluginShare) {
  HeadlessXboard run;
  run.settingsFile = dir + "/xboard.ini";
  writeFile(run.settingsFile, "-firstChessProgramNames {}\n-secondChessProgramNames {}\n");
  // Zeroed times date the file to 1970, older than any plugin entry. This has to follow writeFile,
  // which would renew the date.
  struct timeval longAgo[2] = {};
  utimes(run.settingsFile.c_str(), longAgo);
  run.argv = privateSettingsNamespace(dir, pluginShare);
  run.isolated = !run.argv.empty();
  // An empty wrapper leaves argv starting with xvfbRun, so the match still runs, without the
  // isolation.
  run.argv.insert(run.argv.end(),
                  {xvfbRun, "-a", xboard, "-settingsFile", run.settingsFile, "-saveSettingsFile",
                   run.settingsFile, "-sgf", pgnFile, "-noGUI", "-xexit", "-autoCallFlag", "true",
                   "-testClaims", "true", "-debug", "-nameOfDebugFile", debugFile});
  return run;
}

std::vector<std::string> savedEngineList(const std::string& settings) {
  const std::string option = "-firstChessProgramNames {";
  size_t start = settings.find(option);
  if (start == std::string::npos) return {};
  start += option.size();
  // The list is quoted with braces, which nothing inside it may hold.
  size_t end = settings.find('}', start);
  std::vector<std::string> entries;
  // The list's opening brace may be followed by a line break, which would otherwise give an empty
  // first entry.
  for (const std::string& line : splitLines(settings.substr(start, end - start)))
    if (!line.empty()) entries.push_back(line);
  return entries;
}
