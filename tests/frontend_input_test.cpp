// The one reader of input, fed from memory: words, numbers, lines, push-back, the poll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/input.h"

namespace {

// Reads the whole text as words.
std::vector<std::string> wordsOf(const std::string& text, size_t size = WORD_SIZE) {
  // The input source is shared by the process, so each test that switches it to memory returns it
  // to standard input at the end.
  inputFromMemory(text.data(), text.size());
  std::vector<std::string> words;
  std::vector<char> buffer(size);
  while (readWordRaw(buffer.data(), size)) words.push_back(buffer.data());
  EXPECT_TRUE(inputEnded());
  inputFromStdin();
  return words;
}

// Whitespace and a zero byte separate words, while control and high bytes belong to them. A word
// longer than the buffer is split, not cut: 600 letters come out as 255, 255 and 90.
TEST(FrontendInput, Words) {
  // The text is a std::string because one case holds a zero byte, which is why that case gives its
  // length of 5.
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" \t\r\n ", {}},
      {"e2e4", {"e2e4"}},
      {"  xboard\r\nnew\n\n go ", {"xboard", "new", "go"}},
      {std::string("e2\0e4", 5), {"e2", "e4"}},
      {"\x80\xff\x01 x", {"\x80\xff\x01", "x"}},
      {std::string(600, 'b'), {std::string(255, 'b'), std::string(255, 'b'), std::string(90, 'b')}},
  };
  for (const auto& c : cases) EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
  // The size includes the terminator, so 4 leaves room for three letters.
  EXPECT_EQ(wordsOf("abcdef", 4), (std::vector<std::string>{"abc", "def"}));
}

// The words and separators come to 16,890 bytes, and a word lost or split at a refill would break
// the comparison.
TEST(FrontendInput, LargeInputCrossesBufferRefills) {
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; i++) {
    expected.push_back("w" + std::to_string(i));
    text += expected.back() + (i % 7 ? " " : "\n");
  }
  EXPECT_EQ(wordsOf(text), expected);
}

// Each number read, then the word that follows it: a failed read leaves its text.
TEST(FrontendInput, IntegersLeaveWhatTheyCannotConvert) {
  // Numbers beyond 64 bits stop at the nearest limit and still count as read, with all their
  // digits consumed. A sign without a digit after it fails and stays in the input.
  struct Case {
    std::string text;
    bool ok;
    long long value;
    std::string next;
  } cases[] = {
      {"42 quit", true, 42, "quit"},
      {"\n\n  -17\nquit", true, -17, "quit"},
      {"+5x", true, 5, "x"},
      {"abc", false, 0, "abc"},
      {"- 3", false, 0, "-"},
      {"-x", false, 0, "-x"},
      {"99999999999999999999999999 next", true, 9223372036854775807LL, "next"},
      {"-99999999999999999999999999 next", true, -9223372036854775807LL - 1, "next"},
      {"0:30 z", true, 0, ":30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    inputFromMemory(c.text.data(), c.text.size());
    long long value = 0;
    EXPECT_EQ(readInt(&value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
    char word[WORD_SIZE];
    ASSERT_TRUE(readWordRaw(word, sizeof word));
    EXPECT_EQ(std::string(word), c.next);
  }
  inputFromStdin();
}

TEST(FrontendInput, RealNumbers) {
  // An exponent counts just when digits follow it: 3e+ gives 3 and hands back both e and +. A
  // point needs a digit as well, so "-.x" is left whole.
  struct Case {
    std::string text;
    bool ok;
    double value;
    std::string next;
  } cases[] = {
      {"2 new", true, 2.0, "new"},      {"1.5e2 new", true, 150.0, "new"},
      {"-.25 new", true, -0.25, "new"}, {"3e new", true, 3.0, "e"},
      {"3e+ new", true, 3.0, "e+"},     {". new", false, 0, "."},
      {"-.x", false, 0, "-.x"},         {"v2", false, 0, "v2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    inputFromMemory(c.text.data(), c.text.size());
    double value = 0;
    EXPECT_EQ(readFloat(&value), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
    char word[WORD_SIZE];
    ASSERT_TRUE(readWordRaw(word, sizeof word));
    EXPECT_EQ(std::string(word), c.next);
  }
  inputFromStdin();
}

TEST(FrontendInput, LinesCharactersAndPushBack) {
  std::string text = "result 1-0 {mate}\nnext\n";
  inputFromMemory(text.data(), text.size());
  // Eight bytes hold seven characters and the terminator. The line starts with a space because
  // reading the word result leaves the separator behind it unread.
  char word[WORD_SIZE], line[8];
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  readLine(line, sizeof line);
  EXPECT_EQ(std::string(line), " 1-0 {m");  // cut to the buffer, the rest of the line dropped
  EXPECT_EQ(readChar(), 'n');
  // The n goes back in front of the remaining text, so the next word is whole again.
  unreadChar('n');
  EXPECT_NE(inputPending(), 0);
  ASSERT_TRUE(readWordRaw(word, sizeof word));
  EXPECT_EQ(std::string(word), "next");
  EXPECT_EQ(readChar(), '\n');
  EXPECT_EQ(readChar(), -1);
  EXPECT_TRUE(inputEnded());
  unreadChar(-1);  // the end is nothing to hand back
  EXPECT_TRUE(inputEnded());
  EXPECT_NE(inputPending(), 0);  // an ended input counts as input, so a search stops
  inputFromStdin();
}

}  // namespace
