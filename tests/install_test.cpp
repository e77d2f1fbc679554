// cmake --install into a scratch prefix and cpack's Debian package: every file in
// place, the engine-list entry starting the installed program on the installed book.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "frontend_dialogue.h"
#include "support/installed.h"
#include "support/interface_run.h"

namespace {

const std::string BUILT_BOOK = std::string(TARVEL_BUILD_DIR) + "/book/";

// The book files beside each other: the built ones and those under root.
void expectTheBuiltBook(const std::string& dataDir) {
  if (!TARVEL_HAS_BOOK) return;
  for (const char* name : {"book.bin", "bookc.bin"}) {
    std::string installed = readFile(dataDir + "/" + name);
    EXPECT_EQ(installed, readFile(BUILT_BOOK + name)) << name;
  }
  std::string book = readFile(dataDir + "/book.bin");
  EXPECT_GT(book.size(), 0u);
  EXPECT_EQ(book.size() % 16, 0u);
  EXPECT_EQ(readFile(dataDir + "/bookc.bin").size(), 6144u);
}

// The package names in a Depends field, without their versions, sorted.
std::vector<std::string> dependencyNames(const std::string& control) {
  std::vector<std::string> names;
  for (const std::string& line : splitLines(control)) {
    if (line.rfind("Depends: ", 0) != 0) continue;
    std::istringstream in(line.substr(9));
    for (std::string dependency; std::getline(in, dependency, ',');) {
      std::istringstream words(dependency);
      std::string name;
      if (words >> name) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// This machine's Debian architecture, as dpkg names it.
std::string nativeArchitecture() {
  std::string dir = makeScratchDir(), out = dir + "/architecture";
  if (runGroup({findProgram("dpkg"), "--print-architecture"}, dir, out, 60) != 0) return "";
  std::vector<std::string> lines = splitLines(readFile(out));
  return lines.empty() ? "" : lines[0];
}

TEST(Install, PrefixHoldsEveryFile) {
  Install install = installIntoScratch();
  ASSERT_EQ(install.exitCode, 0) << install.log;
  const std::string& prefix = install.prefix;
  EXPECT_EQ(filesUnder(prefix), expectedInstalledFiles()) << install.log;

  EXPECT_EQ(access((prefix + "/" + TARVEL_GAMES_DIR + "/tarvel").c_str(), X_OK), 0);
  EXPECT_EQ(readFile(prefix + "/share/doc/tarvel/README.md"),
            readFile(std::string(TARVEL_SOURCE_DIR) + "/README.md"));
  expectTheBuiltBook(prefix + "/" + TARVEL_DATA_DIR);
  EXPECT_EQ(readFile(engineListPath(prefix)), engineListText(prefix));

  // The man page names the installed directories, every placeholder filled.
  std::string manPath = prefix + "/share/man/man6/tarvel.6";
  std::string man = readFile(manPath);
  EXPECT_EQ(man.compare(0, 13, ".TH TARVEL 6 "), 0);
  EXPECT_EQ(man.find('@'), std::string::npos);
  EXPECT_NE(man.find("env TARVELHOME=" + prefix + "/" + TARVEL_DATA_DIR + " " + prefix + "/" +
                     TARVEL_GAMES_DIR + "/tarvel"),
            std::string::npos);
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "\"CONSOLE WORDS\"",
                              "PROTOCOL", "ENVIRONMENT", "FILES", "EXAMPLES", "\"SEE ALSO\""})
    EXPECT_NE(man.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
  std::string manProgram = findProgram("man");
  if (!manProgram.empty()) {
    std::string log = makeScratchDir() + "/man.out";
    EXPECT_EQ(runGroup({manProgram, "--warnings", "-l", manPath}, makeScratchDir(), log, 60), 0);
    std::string shown = readFile(log);
    EXPECT_NE(shown.find("TARVELHOME"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("warning"), std::string::npos) << shown;
  }
}

// The engine line of the installed entry, run as xboard runs it, plays its first
// move from the installed book; the program alone, in a directory without a book,
// searches.
TEST(Install, EngineListEntryStartsTheEngineOnTheInstalledBook) {
  if (!TARVEL_HAS_BOOK) GTEST_SKIP() << "no book was built: pgn-extract's eco.pgn is missing";
  Install install = installIntoScratch();
  ASSERT_EQ(install.exitCode, 0) << install.log;
  std::vector<std::string> words = engineLineWords(readFile(engineListPath(install.prefix)));
  ASSERT_EQ(words.size(), 3u);
  ASSERT_EQ(words[0], "env");

  const std::string script = "xboard\nprotover 2\nnew\nsd 2\ngo\nquit\n";
  auto firstMoveLog = [&](const std::vector<std::string>& command, RunResult* result) {
    RunOptions options;
    options.command = command;
    options.input = script;
    options.workDir = makeScratchDir();
    *result = runTarvel(options);
    for (const std::string& line : allLogLines(options.workDir))
      if (line.rfind("Book move - ", 0) == 0 || line.rfind("Move - ", 0) == 0) return line;
    return std::string("<no move in the log>");
  };

  RunResult entry;
  std::string line = firstMoveLog(words, &entry);
  EXPECT_EQ(entry.exitCode, 0);
  EXPECT_EQ(entry.err, "");
  EXPECT_EQ(line.rfind("Book move - temps: ", 0), 0u) << line;
  EXPECT_NE(line.find(" Book - "), std::string::npos) << line;
  EXPECT_NE(entry.out.find("\nmove "), std::string::npos) << entry.out;

  RunResult alone;
  line = firstMoveLog({words[2]}, &alone);
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.err, "Could not open book file.\n");
  EXPECT_EQ(line.rfind("Move - ", 0), 0u) << line;
}

// The package holds the files of an install under /usr and depends on the
// libraries the program links against.
TEST(Install, DebianPackageHoldsTheSameFiles) {
  std::string dpkgDeb = findProgram("dpkg-deb");
  if (dpkgDeb.empty()) GTEST_SKIP() << "no dpkg-deb: the Debian package is not built";
  std::string dir = makeScratchDir(), log = dir + "/cpack.log";
  int code =
      runGroup({TARVEL_CPACK, "--config", std::string(TARVEL_BUILD_DIR) + "/CPackConfig.cmake",
                "-B", dir + "/package"},
               dir, log, 600);
  ASSERT_EQ(code, 0) << readFile(log);
  std::vector<std::string> debs;
  for (const std::string& file : filesUnder(dir + "/package"))
    if (file.find('/') == std::string::npos && file.size() > 4 &&
        file.compare(file.size() - 4, 4, ".deb") == 0)
      debs.push_back(dir + "/package/" + file);
  ASSERT_EQ(debs.size(), 1u) << readFile(log);
  const std::string& deb = debs[0];
  EXPECT_EQ(deb.rfind(dir + "/package/tarvel_2.2.1_", 0), 0u) << deb;

  std::string listing = dir + "/contents.txt";
  ASSERT_EQ(runGroup({dpkgDeb, "--contents", deb}, dir, listing, 60), 0);
  std::cout << "dpkg-deb --contents " << deb << ":\n" << readFile(listing);
  std::vector<std::string> packed;
  for (const std::string& entry : splitLines(readFile(listing))) {
    size_t at = entry.find(" ./usr/");
    if (!entry.empty() && entry[0] == '-' && at != std::string::npos)
      packed.push_back(entry.substr(at + 7));
  }
  std::sort(packed.begin(), packed.end());
  EXPECT_EQ(packed, expectedInstalledFiles());

  std::string root = dir + "/root", extractLog = dir + "/extract.log";
  ASSERT_EQ(runGroup({dpkgDeb, "--extract", deb, root}, dir, extractLog, 60), 0)
      << readFile(extractLog);
  EXPECT_EQ(readFile(engineListPath(root + "/usr")), engineListText("/usr"));
  expectTheBuiltBook(root + "/usr/" + TARVEL_DATA_DIR);

  std::string fields = dir + "/fields.txt";
  ASSERT_EQ(runGroup({dpkgDeb, "--field", deb, "Package", "Section", "Architecture", "Depends"},
                     dir, fields, 60),
            0);
  std::string control = readFile(fields);
  std::cout << control;
  EXPECT_NE(control.find("Package: tarvel\n"), std::string::npos) << control;
  EXPECT_NE(control.find("Section: games\n"), std::string::npos) << control;
  // The 32-bit program is an i386 package whatever the build machine holds: it depends
  // on i386's own run-time libraries, never on the amd64 multilib copies of them.
  std::string architecture = TARVEL_32_BIT ? "i386" : nativeArchitecture();
  EXPECT_NE(control.find("Architecture: " + architecture + "\n"), std::string::npos) << control;
  std::vector<std::string> expected = {"libc6", "libgcc-s1", "libstdc++6"};
  EXPECT_EQ(dependencyNames(control), expected) << control;
}

}  // namespace
