#include "common/input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/numbers.h"

namespace {

// Bytes read from fd 0 (or copied from memory) and not yet consumed.
char buffer[4096];
size_t head = 0, tail = 0;

// Characters handed back, the last one on top; numbers that fail to convert
// give back everything they looked at.
constexpr int BACK_SIZE = 512;
int back[BACK_SIZE];
int backCount = 0;

bool fromMemory = false;
const char* memoryData = nullptr;
size_t memorySize = 0, memoryPos = 0;

bool sourceEnded = false;

// Refills the buffer; false at end of input or on a read error.
bool fill() {
  if (sourceEnded) return false;
  head = tail = 0;
  if (fromMemory) {
    size_t n = memorySize - memoryPos;
    if (n == 0) {
      sourceEnded = true;
      return false;
    }
    if (n > sizeof buffer) n = sizeof buffer;
    memcpy(buffer, memoryData + memoryPos, n);
    memoryPos += n;
    tail = n;
    return true;
  }
  for (;;) {
    ssize_t got = read(0, buffer, sizeof buffer);
    if (got > 0) {
      tail = size_t(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // A host may hand over a non-blocking pipe: nothing there yet is no end of input.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd fd = {0, POLLIN, 0};
      poll(&fd, 1, -1);
      continue;
    }
    sourceEnded = true;
    return false;
  }
}

// The separators of "%s"; a NUL byte separates words too, since a word is a C string.
bool isSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Skips separators; the first other character stays unread.
void skipSeparators() {
  int c;
  while ((c = readChar()) != -1 && isSeparator(c)) {
  }
  unreadChar(c);
}

// Hands back the characters text[0..n-1], so that text[0] is read first.
void unreadText(const char* text, int n) {
  for (int i = n - 1; i >= 0; i--) unreadChar((unsigned char)text[i]);
}

// Takes an optional sign and a run of digits into text; returns the digit count.
int readSignedDigits(char* text, int* length, int limit) {
  int c = readChar();
  if ((c == '+' || c == '-') && *length < limit) {
    text[(*length)++] = char(c);
    c = readChar();
  }
  int digits = 0;
  while (isDigit(c) && *length < limit) {
    text[(*length)++] = char(c);
    digits++;
    c = readChar();
  }
  unreadChar(c);
  return digits;
}

}  // namespace

void inputFromMemory(const char* data, size_t size) {
  fromMemory = true;
  memoryData = data;
  memorySize = size;
  memoryPos = 0;
  head = tail = 0;
  backCount = 0;
  sourceEnded = false;
}

void inputFromStdin() {
  fromMemory = false;
  memoryData = nullptr;
  memorySize = memoryPos = 0;
  head = tail = 0;
  backCount = 0;
  sourceEnded = false;
}

bool inputEnded() { return sourceEnded && backCount == 0 && head == tail; }

int readChar() {
  if (backCount > 0) return back[--backCount];
  if (head == tail && !fill()) return -1;
  return (unsigned char)buffer[head++];
}

void unreadChar(int c) {
  if (c < 0 || backCount == BACK_SIZE) return;
  back[backCount++] = c & 0xFF;
}

bool readWordRaw(char* word, size_t size) {
  size_t n = 0;
  skipSeparators();
  int c;
  while (n + 1 < size && (c = readChar()) != -1) {
    if (isSeparator(c)) {
      unreadChar(c);
      break;
    }
    word[n++] = char(c);
  }
  if (size > 0) word[n] = '\0';
  return n > 0;
}

bool readInt(long long* value) {
  // Longer digit runs than this are clamped rather than converted.
  constexpr int LIMIT = 200;
  char text[LIMIT + 1];
  int length = 0;
  skipSeparators();
  if (readSignedDigits(text, &length, LIMIT) == 0) {
    unreadText(text, length);
    return false;
  }
  // Swallow the rest of an over-long digit run so it is not read as the next word.
  int c;
  while (isDigit(c = readChar())) {
  }
  unreadChar(c);
  text[length] = '\0';
  *value = leadingInteger(text);
  return true;
}

bool readFloat(double* value) {
  constexpr int LIMIT = 250;
  char text[LIMIT + 1];
  int length = 0;
  skipSeparators();
  int digits = readSignedDigits(text, &length, LIMIT);
  int c = readChar();
  if (c == '.' && length < LIMIT) {
    text[length++] = '.';
    int fraction = 0;
    while (isDigit(c = readChar()) && length < LIMIT) {
      text[length++] = char(c);
      fraction++;
    }
    digits += fraction;
  }
  unreadChar(c);
  if (digits == 0) {
    unreadText(text, length);
    return false;
  }
  // An exponent counts only when digits follow it.
  c = readChar();
  if ((c == 'e' || c == 'E') && length < LIMIT - 2) {
    char exponent[LIMIT + 1];
    int expLength = 0;
    exponent[expLength++] = char(c);
    if (readSignedDigits(exponent, &expLength, LIMIT - length) > 0) {
      memcpy(text + length, exponent, size_t(expLength));
      length += expLength;
    } else {
      unreadText(exponent, expLength);
    }
  } else {
    unreadChar(c);
  }
  text[length] = '\0';
  *value = strtod(text, nullptr);
  return true;
}

void readLine(char* line, size_t size) {
  size_t n = 0;
  int c, last = -1;
  bool whole = true;
  while ((c = readChar()) != -1 && c != '\n') {
    if (n + 1 < size)
      line[n++] = char(c);
    else
      whole = false;
    last = c;
  }
  // The CR of a CR LF line end is no part of the line.
  if (whole && last == '\r') n--;
  if (size > 0) line[n] = '\0';
}

char* restOfLine(char* buffer, size_t size) {
  readLine(buffer, size);
  char* start = buffer;
  while (*start == ' ' || *start == '\t' || *start == '\r') start++;
  size_t n = strlen(start);
  while (n > 0 && (start[n - 1] == ' ' || start[n - 1] == '\t' || start[n - 1] == '\r'))
    start[--n] = '\0';
  return start;
}

int inputPending() {
  if (backCount > 0 || head < tail) return 1;
  if (fromMemory) return 1;  // more to come, or the end, which counts as input too
  if (sourceEnded) return 1;
  int waiting = 0;
  if (ioctl(0, FIONREAD, &waiting) == 0 && waiting > 0) return waiting;
  pollfd fd = {0, POLLIN, 0};
  if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return 1;
  return 0;
}
