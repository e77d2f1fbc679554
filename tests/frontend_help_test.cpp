// help: every word it lists is one the engine takes, and under the protocol no
// line of it can be read as a move, a result or a command to the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "frontend_dialogue.h"

namespace {

struct HelpText {
  std::vector<std::string> commands;  // the command table's words
  std::vector<std::string> beyond;    // moves, undo, edit mode, command line
  std::vector<std::string> lines;
};

// Lines indented by two spaces hold one word each; a flush-left line starts a section.
HelpText readHelp(const std::string& text) {
  HelpText help;
  int section = -1;
  for (const std::string& line : splitLines(text)) {
    if (line.empty()) continue;
    help.lines.push_back(line);
    if (line.compare(0, 2, "  ") != 0) {
      section++;
      continue;
    }
    std::istringstream words(line);
    std::string word;
    words >> word;
    (section == 0 ? help.commands : help.beyond).push_back(word);
  }
  return help;
}

HelpText consoleHelp() {
  RunResult r = runTarvelInput("help\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  std::string text = dialogue(r.out);
  const std::string prompt = "Blanc (1): ";
  EXPECT_EQ(text.compare(0, prompt.size(), prompt), 0) << text;
  size_t end = text.rfind("\nBlanc (1): ");
  return readHelp(text.substr(prompt.size(), end - prompt.size()));
}

TEST(FrontendHelp, ConsoleListsTheCommandsAndTheWordsBeyond) {
  HelpText help = consoleHelp();
  ASSERT_GE(help.commands.size(), 30u);
  EXPECT_EQ(help.commands.front(), "quit");
  EXPECT_NE(std::find(help.commands.begin(), help.commands.end(), "help"), help.commands.end());
  for (const char* word :
       {"undo", "e2e4", "e7e8q", "Ke1", "xe4", "c", "#", ".", "-h", "TARVELHOME"})
    EXPECT_NE(std::find(help.beyond.begin(), help.beyond.end(), word), help.beyond.end()) << word;
  for (const std::string& line : help.lines) EXPECT_LE(line.size(), 100u) << line;
}

// Each listed word, given one argument, is taken by the command table: at the console
// a word the table does not know would reach the move parser and log "Illegal move
// (parsing)" (under the protocol it would be answered as an unknown command).
TEST(FrontendHelp, EveryListedCommandIsACommand) {
  for (const std::string& word : consoleHelp().commands) {
    SCOPED_TRACE(word);
    std::string dir = makeScratchDir();
    std::string script = word == "." ? "analyze\n. 1\n" : word + " 1\n";
    RunResult r = runTarvelInput("sd 1\nforce\n" + script + "quit\n", dir);
    EXPECT_FALSE(r.timedOut);
    // go returns to the move handling, so that the engine moves: it is no command there.
    std::vector<std::string> log = allLogLines(dir);
    if (word == "go")
      expectLogInOrder(log, {"entree: go", "Demarrage."});
    else
      expectLogInOrder(log, {"entree: " + word, "Command: " + word});
  }
}

// The man page's words, its escaped minus signs read as minus signs.
std::set<std::string> manPageWords() {
  std::string man = readFile(std::string(TARVEL_SOURCE_DIR) + "/packaging/tarvel.6.in");
  std::set<std::string> words;
  std::string word;
  for (size_t i = 0; i <= man.size(); i++) {
    char c = i < man.size() ? man[i] : ' ';
    if (c == '\\' && i + 1 < man.size() && man[i + 1] == '-') continue;
    if (std::isspace((unsigned char)c) || c == ',' || c == '"') {
      if (!word.empty()) words.insert(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Words of one character (".", "#", "?", "c") are in the page but read as anything.
TEST(FrontendHelp, TheManPageHasEveryWord) {
  HelpText help = consoleHelp();
  std::set<std::string> man = manPageWords();
  for (const auto* list : {&help.commands, &help.beyond})
    for (const std::string& word : *list) {
      if (word.size() < 2) continue;
      EXPECT_EQ(man.count(word), 1u) << word;
    }
}

TEST(FrontendHelp, UnderTheProtocolEveryLineIsAComment) {
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput("xboard\nhelp\nping 7\nquit\n", dir);
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> lines = splitLines(xboardDialogue(r.out));
  ASSERT_GE(lines.size(), 40u);
  EXPECT_EQ(lines[0], "");
  for (size_t i = 1; i + 3 < lines.size(); i++)
    EXPECT_EQ(lines[i].compare(0, 2, "# "), 0) << lines[i];
  // The help's own empty reply, then the next command answers as before.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", "pong 7", ""}));
  expectLogInOrder(logLines(dir), {"Command: help", "Command: ping"});
}

}  // namespace
