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
  EXPECT_NE(man.find(prefix + "/" + TARVEL_DATA_DIR + "/book.bin"), std::string::npos);
  EXPECT_EQ(man.find("env TARVELHOME"), std::string::npos);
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

// The installed entry's engine line is the program alone, as GUIs that start a bare
// program take it, and that program finds its installed book by itself. TARVELHOME
// and book files in the current directory come first, as before; a program in the
// build tree has no installed book.
TEST(Install, EngineListEntryStartsTheEngineOnTheInstalledBook) {
  if (!TARVEL_HAS_BOOK) GTEST_SKIP() << "no book was built: pgn-extract's eco.pgn is missing";
  Install install = installIntoScratch();
  ASSERT_EQ(install.exitCode, 0) << install.log;
  std::vector<std::string> words = engineLineWords(readFile(engineListPath(install.prefix)));
  ASSERT_EQ(words, std::vector<std::string>{install.prefix + "/" + TARVEL_GAMES_DIR + "/tarvel"});
  const std::string installed = words[0];

  enum Where { EMPTY_DIR, HOME_EMPTY_DIR, SHORT_KEYS_HERE };
  struct Case {
    const char* name;
    std::string program;
    Where where;
    int exitCode;
    const char* err;
    const char* firstMove;  // how the first move's log line starts; "" when none
  };
  const Case cases[] = {
      {"installed, nothing here", installed, EMPTY_DIR, 0, "", "Book move - temps: "},
      {"installed, TARVELHOME without a book", installed, HOME_EMPTY_DIR, 0,
       "Could not open book file.\n", "Move - "},
      // A key file here is read before any other: this short one ends the program.
      {"installed, a key file here", installed, SHORT_KEYS_HERE, 1, "", ""},
      {"build tree, nothing here", TARVEL_BINARY, EMPTY_DIR, 0, "Could not open book file.\n",
       "Move - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.command = {c.program};
    options.input = "xboard\nprotover 2\nnew\nsd 2\ngo\nquit\n";
    options.workDir = makeScratchDir();
    if (c.where == HOME_EMPTY_DIR) options.env["TARVELHOME"] = makeScratchDir();
    if (c.where == SHORT_KEYS_HERE)
      writeFile(options.workDir + "/bookc.bin", std::string(6143, 'k'));
    RunResult result = runTarvel(options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    EXPECT_EQ(result.err, c.err);
    std::string first;
    for (const std::string& line : allLogLines(options.workDir))
      if (first.empty() && (line.rfind("Book move - ", 0) == 0 || line.rfind("Move - ", 0) == 0))
        first = line;
    EXPECT_EQ(first.rfind(c.firstMove, 0), 0u) << first;
    if (*c.firstMove) {
      EXPECT_NE(result.out.find("\nmove "), std::string::npos) << result.out;
    }
  }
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
  std::vector<std::string> names = dependencyNames(control), runTimes;
  for (const std::string& name : names)
    // The sanitizers' build links their run-time libraries too.
    if (!TARVEL_SANITIZED || (name.rfind("libasan", 0) != 0 && name.rfind("libubsan", 0) != 0))
      runTimes.push_back(name);
  EXPECT_EQ(runTimes, (std::vector<std::string>{"libc6", "libgcc-s1", "libstdc++6"})) << control;
}

}  // namespace
