// Helpers of the front end's end-to-end tests: the dialogue without the start-up
// lines, boards as the board command prints them, log lines in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/run_program.h"

inline const std::string BANNER_TEXT = "Tarvel v2.2.1 VK\n";

// Standard output after the banner, its two notice lines, the empty line and the
// table's size lines.
inline std::string dialogue(const std::string& out) {
  if (out.compare(0, BANNER_TEXT.size(), BANNER_TEXT) != 0) return "<no banner>" + out;
  size_t at = 0;
  for (int line = 0; line < 4 && at != std::string::npos; line++) {
    at = out.find('\n', at);
    if (at != std::string::npos) at++;
  }
  if (at == std::string::npos) return "<short banner>" + out;
  static const char* const sizeLines[] = {"Tranposition: ", "Hash table size: ", "Mask: "};
  for (bool more = true; more;) {
    more = false;
    for (const char* prefix : sizeLines) {
      if (out.compare(at, strlen(prefix), prefix) == 0) {
        size_t end = out.find('\n', at);
        at = end == std::string::npos ? out.size() : end + 1;
        more = true;
      }
    }
  }
  return out.substr(at);
}

// The board command's text for a FEN piece placement.
inline std::string boardText(const std::string& placement) {
  std::string text;
  int square = 0;
  auto put = [&](int code) {
    char cell[8];
    snprintf(cell, sizeof cell, " %2d ", code);
    text += cell;
    if (++square % 8 == 0) text += "\n";
  };
  for (char c : placement) {
    if (c >= '1' && c <= '8') {
      for (int i = 0; i < c - '0'; i++) put(0);
    } else if (c != '/') {
      const char* letters = "PNBRQK";
      int code = int(strchr(letters, toupper(c)) - letters) + 1;
      put(isupper(c) ? code : -code);
    }
  }
  return text;
}

inline const std::string INITIAL_PLACEMENT = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

inline std::vector<std::string> logLines(const std::string& dir, const char* name = "game.001") {
  return splitLines(readFile(dir + "/" + name));
}

// The lines of every game log of a run in dir, game.001 first.
inline std::vector<std::string> allLogLines(const std::string& dir) {
  std::vector<std::string> lines;
  for (int n = 1;; n++) {
    char name[16];
    snprintf(name, sizeof name, "game.%03d", n);
    if (!fileExists(dir + "/" + name)) return lines;
    for (const std::string& line : logLines(dir, name)) lines.push_back(line);
  }
}

// Every expected line appears in the log, in this order (other lines may come between).
inline void expectLogInOrder(const std::vector<std::string>& log,
                             const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const auto& line : expected) {
    while (at < log.size() && log[at] != line) at++;
    ASSERT_LT(at, log.size()) << "log line missing or out of order: \"" << line << "\"";
    at++;
  }
}

inline std::string fixturePath(const char* name) {
  return std::string(TARVEL_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// The dialogue of a script that starts with xboard: the console prompt before that
// first word is the only one.
inline std::string xboardDialogue(const std::string& out) {
  std::string text = dialogue(out);
  const std::string prompt = "Blanc (1): ";
  if (text.compare(0, prompt.size(), prompt) != 0) return "<no first prompt>" + text;
  return text.substr(prompt.size());
}

// A case of the dialogue: the words after the opening ones, the output after their
// replies, and log lines that must appear in this order.
struct DialogueCase {
  const char* name;
  std::string input;
  std::string expected;
  std::vector<std::string> log;
};

// Runs the opening words (one per line, each answered by an empty line), the case's
// words and quit; compares the whole dialogue and the log.
inline void runDialogueCases(const std::string& opening, const std::vector<DialogueCase>& cases) {
  const std::string openingReplies(size_t(std::count(opening.begin(), opening.end(), '\n')), '\n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = makeScratchDir();
    RunResult r = runTarvelInput(opening + c.input + "quit\n", dir);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(xboardDialogue(r.out), openingReplies + c.expected + "\n");
    expectLogInOrder(logLines(dir), c.log);
  }
}
