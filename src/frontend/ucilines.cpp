/*
 * Supplies command lines from two sources: a first-in, first-out queue of held lines, and standard
 * input read one character at a time when that queue is empty. Both paths write up to
 * UCI_LINE_SIZE bytes, so the caller's buffer must be that large. Splitting then cuts the same
 * buffer into words, and the tokens point into it.
 */
#include "frontend/ucilines.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "common/gamelog.h"
#include "common/input.h"

namespace {

std::deque<std::string> heldLines;

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool sameWord(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return false;
  // Both words must end together: "go" against "gone" stops at NUL and 'n', so they differ.
  return *a == *b;
}

int splitTokens(char* line, char** tokens, int max) {
  int count = 0;
  char* p = line;
  while (*p && count < max) {
    while (*p && isBlank((unsigned char)*p)) p++;
    if (!*p) break;
    tokens[count++] = p;
    while (*p && !isBlank((unsigned char)*p)) p++;
    // At the end of the string p stays on the NUL, so the outer loop ends there.
    if (*p) *p++ = '\0';
  }
  return count;
}

void uciInfoString(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  printf("info string %s\n", text);
  logLine("info string %s", text);
}

void holdUciLine(const char* line) { heldLines.push_back(line); }

int heldUciLineCount() { return int(heldLines.size()); }

void dropHeldUciLines() { heldLines.clear(); }

bool nextUciLine(char* line, bool* tooLong) {
  *tooLong = false;
  if (heldLines.empty()) return readUciInputLine(line, tooLong);
  snprintf(line, UCI_LINE_SIZE, "%s", heldLines.front().c_str());
  heldLines.pop_front();
  return true;
}

bool readUciInputLine(char* line, bool* tooLong) {
  *tooLong = false;
  size_t n = 0;
  int c;
  while ((c = readChar()) != -1 && c != '\n') {
    // A NUL byte would end the line early as a C string; it is read as a blank.
    if (n + 1 < UCI_LINE_SIZE)
      line[n++] = c == 0 ? ' ' : char(c);
    else
      *tooLong = true;
  }
  line[n] = '\0';
  // Text cut off by the end of input still counts as a line; the following call then reports the
  // end.
  if (c == -1 && n == 0 && !*tooLong) return false;
  if (n > 0) logLine("entree: %s", line);
  if (*tooLong) {
    uciInfoString("line refused: longer than %zu characters", UCI_LINE_SIZE - 1);
    line[0] = '\0';
  }
  return true;
}
