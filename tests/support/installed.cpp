/*
 * Installs the built program with cmake into a scratch directory and supplies what is needed to
 * check the outcome: the files to expect, the files found, and the text and path of the
 * engine-list entry. Both file lists are sorted and relative to the prefix, so they can be
 * compared directly. The entry is written as three lines, and the helpers at the end take its
 * second line apart.
 */
#include "support/installed.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/interface_run.h"
#include "support/run_program.h"

Install installIntoScratch() {
  Install install;
  std::string dir = makeScratchDir();
  install.prefix = dir + "/prefix";
  std::string log = dir + "/install.log";
  install.exitCode = runGroup(
      {TARVEL_CMAKE, "--install", TARVEL_BUILD_DIR, "--prefix", install.prefix}, dir, log, 300);
  // Read whatever the exit code, so a failed or timed-out install still shows its output.
  install.log = readFile(log);
  return install;
}

std::vector<std::string> expectedInstalledFiles() {
  std::vector<std::string> files = {
      std::string(TARVEL_GAMES_DIR) + "/tarvel", "share/doc/tarvel/README.md",
      "share/games/plugins/xboard/tarvel.eng", "share/man/man6/tarvel.6"};
  if (TARVEL_HAS_BOOK) {
    files.push_back(std::string(TARVEL_DATA_DIR) + "/book.bin");
    files.push_back(std::string(TARVEL_DATA_DIR) + "/bookc.bin");
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> filesUnder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  // With the error code passed in, a directory that cannot be opened gives an empty list instead
  // of an exception.
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dir).string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string engineListText(const std::string& prefix) {
  return "plugin spec 0.0\n" + prefix + "/" + TARVEL_GAMES_DIR + "/tarvel\nchess\n";
}

std::string engineListPath(const std::string& prefix) {
  return prefix + "/share/games/plugins/xboard/tarvel.eng";
}

std::string engineLine(const std::string& entry) {
  std::vector<std::string> lines = splitLines(entry);
  return lines.size() > 1 ? lines[1] : "";
}

std::vector<std::string> engineLineWords(const std::string& entry) {
  std::istringstream in(engineLine(entry));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}
