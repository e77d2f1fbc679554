#include "frontend/datadir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// The data directory relative to the program's directory; the build names it from
// the directories it installs into.
#ifndef TARVEL_DATA_FROM_PROGRAM
#define TARVEL_DATA_FROM_PROGRAM "../share/games/tarvel"
#endif

namespace {

// Book files are looked for by name only: whether they are usable is for their
// readers to say, as for those in the current directory.
bool holdsBookFile(const std::string& dir) {
  struct stat info;
  for (const char* name : {"book.bin", "bookc.bin"})
    if (stat((dir + name).c_str(), &info) == 0) return true;
  return false;
}

// The program's own file, symbolic links resolved; empty when the system does not say.
std::string programFile() {
  std::vector<char> path(256);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "";
    if (size_t(length) < path.size()) return std::string(path.data(), size_t(length));
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string installedDataDirectory(const std::string& programPath) {
  size_t slash = programPath.rfind('/');
  if (slash == std::string::npos) return "";
  std::string dir = programPath.substr(0, slash + 1) + TARVEL_DATA_FROM_PROGRAM + "/";
  return holdsBookFile(dir) ? dir : "";
}

std::string chooseDataDirectory(const char* tarvelHome) {
  if (tarvelHome) return tarvelHome;
  if (holdsBookFile("")) return "";
  return installedDataDirectory(programFile());
}
