// The build tree installed into a scratch prefix with cmake --install, and what
// an install must hold.
#pragma once

#include <string>
#include <vector>

struct Install {
  std::string prefix;
  int exitCode = -1;
  std::string log;  // cmake's output
};

// Installs the build tree into a fresh prefix under the scratch area.
Install installIntoScratch();

// The files an install under any prefix holds, relative to it, sorted.
std::vector<std::string> expectedInstalledFiles();
// The regular files under dir, relative to it, sorted.
std::vector<std::string> filesUnder(const std::string& dir);

// The xboard engine-list entry of an install under prefix, and where it lies.
std::string engineListText(const std::string& prefix);
std::string engineListPath(const std::string& prefix);
// The engine line of an entry (its second line), and that line's words.
std::string engineLine(const std::string& entry);
std::vector<std::string> engineLineWords(const std::string& entry);
