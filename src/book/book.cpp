// The book writer: replays the games of a PGN file and counts the positions reached.
#include "book/book.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/booklookup.h"
#include "book/san.h"
#include "position/gamehistory.h"
#include "position/makemove.h"
#include "position/position.h"
#include "position/zobrist.h"

namespace {

BookPosition* buildTable = nullptr;

constexpr int TOKEN_LENGTH = 9;

// Reader of the PGN file: buffered characters with one push-back, and the game state.
struct PgnReader {
  FILE* file;
  unsigned char buffer[1 << 16];
  size_t at, end;
  int pushedBack;
  int line;
  int side;
  bool skipping;
  int variationDepth;
  // Dots for the tag pairs, written in blocks: standard output is unbuffered.
  char dots[1024];
  size_t dotCount;
  int gameMoves;  // moves played in the current game
};

// Progress of a long build, for a person watching a terminal: hosts and scripts,
// whose standard error is no terminal, see nothing of it.
struct BuildProgress {
  using Clock = std::chrono::steady_clock;
  bool terminal;
  bool shown;
  Clock::time_point start, last;
  long games;
  long positions;
};

BuildProgress progress;

void startProgress() {
  progress = BuildProgress{isatty(STDERR_FILENO) == 1,  false, BuildProgress::Clock::now(),
                           BuildProgress::Clock::now(), 0,     0};
}

int nextChar(PgnReader& r) {
  if (r.pushedBack >= 0) {
    int c = r.pushedBack;
    r.pushedBack = -1;
    return c;
  }
  if (r.at == r.end) {
    r.end = std::fread(r.buffer, 1, sizeof r.buffer, r.file);
    r.at = 0;
    if (r.end == 0) return EOF;
  }
  return r.buffer[r.at++];
}

void flushDots(PgnReader& r) {
  if (r.dotCount) std::fwrite(r.dots, 1, r.dotCount, stdout);
  r.dotCount = 0;
}

// At most one line a second while reading, and a last one if any was shown.
void reportProgress(PgnReader& r, bool finished) {
  if (!progress.terminal) return;
  BuildProgress::Clock::time_point now = BuildProgress::Clock::now();
  if (finished ? !progress.shown : now - progress.last < std::chrono::seconds(1)) return;
  progress.last = now;
  progress.shown = true;
  double seconds = std::chrono::duration<double>(now - progress.start).count();
  double rate = seconds > 0 ? progress.positions / seconds : 0;
  flushDots(r);
  std::fprintf(stderr, "\ncreatebook: %ld parties lues, %ld positions, %.0f positions/s%s\n",
               progress.games, progress.positions, rate, finished ? ", fini." : "");
}

void printDot(PgnReader& r) {
  if (r.dotCount == sizeof r.dots) flushDots(r);
  r.dots[r.dotCount++] = '.';
}

// Drops characters up to and including the first of stop, counting the lines.
void skipPast(PgnReader& r, int stop) {
  int c;
  while ((c = nextChar(r)) != EOF) {
    if (c == '\n') ++r.line;
    if (c == stop) return;
  }
}

void skipComment(PgnReader& r) { skipPast(r, '}'); }

// Characters that start a move token; zeros are castling only, see readToken.
bool startsToken(int c) { return c > 0 && std::strchr("PNBRQKpnrqkabcdefghOo", c) != nullptr; }

// Characters that stand for themselves in PGN and so end a token without white space.
bool delimitsToken(int c) { return c > 0 && std::strchr("{}()[];", c) != nullptr; }

// A token ends at white space (consumed), at a delimiter (left for the reader),
// at the end of the file, or after nine characters.
void readMoveToken(PgnReader& r, char* token) {
  int length = 0;
  while (length < TOKEN_LENGTH) {
    int c = nextChar(r);
    if (c == EOF) break;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (c == '\n') ++r.line;
      break;
    }
    if (delimitsToken(c)) {
      r.pushedBack = c;
      break;
    }
    token[length++] = char(c);
  }
  token[length] = '\0';
}

// Annotation marks (!, ?, !?, ??) belong to the commentary, not to the move.
void dropAnnotation(char* token) {
  size_t length = std::strlen(token);
  while (length > 0 && (token[length - 1] == '!' || token[length - 1] == '?'))
    token[--length] = '\0';
}

void reportIllegal(PgnReader& r, const char* token) {
  flushDots(r);
  std::fprintf(stderr, "Line: %d, Illegal move: %s\n", r.line, token);
  r.skipping = true;
}

void playToken(PgnReader& r, const char* token) {
  char text[TOKEN_LENGTH + 1];
  std::strcpy(text, token);
  dropAnnotation(text);
  // A token of zeros that is no castling is a result such as 0-1.
  if (text[0] == '0' && std::strncmp(text, "0-0", 3) != 0) return;
  if (text[0] == '\0') return;
  // A game longer than the history loses its further moves like an illegal one.
  ScoredMove move;
  if (!parseSan(text, 1, r.side, &move) || !playGameMove(move, r.side)) {
    reportIllegal(r, token);
    return;
  }
  addBookPosition(r.side);
  r.side ^= 1;
  progress.positions++;
  if (++r.gameMoves == 1) progress.games++;
}

void startGame(PgnReader& r) {
  takeBackGame();
  printDot(r);
  reportProgress(r, false);
  r.gameMoves = 0;
  r.side = WHITE;
  r.skipping = false;
  r.variationDepth = 0;
  skipPast(r, ']');
}

// Inside a variation only its nesting, comments and lines matter.
void readInVariation(PgnReader& r, int c) {
  if (c == '(') ++r.variationDepth;
  if (c == ')') --r.variationDepth;
  if (c == '{') skipComment(r);
  if (c == ';') skipPast(r, '\n');
}

void readGames(PgnReader& r) {
  int previous = ' ';
  int c;
  while ((c = nextChar(r)) != EOF) {
    if (c == '[') {
      startGame(r);
    } else if (c == '\n') {
      ++r.line;
    } else if (r.skipping) {
      // The rest of a game after an illegal token waits for the next tag pair; a
      // bracket inside its comments ([%clk ...]) is no tag pair.
      if (c == '{') skipComment(r);
      if (c == ';') skipPast(r, '\n');
    } else if (r.variationDepth > 0) {
      readInVariation(r, c);
    } else if (c == '{') {
      skipComment(r);
    } else if (c == ';') {
      skipPast(r, '\n');
    } else if (c == '(') {
      r.variationDepth = 1;
    } else if (startsToken(c) || (c == '0' && !(previous >= '0' && previous <= '9'))) {
      char token[TOKEN_LENGTH + 1];
      r.pushedBack = c;
      readMoveToken(r, token);
      playToken(r, token);
      c = ' ';
    }
    previous = c;
  }
}

BookPosition* allocateBuildTable() {
  return static_cast<BookPosition*>(std::calloc(BUILD_TABLE_SIZE, sizeof(BookPosition)));
}

void encodeRecord(const BookPosition& record, unsigned char* bytes) {
  for (int i = 0; i < 8; ++i) bytes[i] = (unsigned char)(record.key >> (8 * i));
  bytes[8] = (unsigned char)(record.side);
  bytes[9] = (unsigned char)(record.side >> 8);
  bytes[10] = bytes[11] = 0;
  for (int i = 0; i < 4; ++i) bytes[12 + i] = (unsigned char)(record.count >> (8 * i));
}

// Ascending keys over the whole table, the empty records first. The few filled
// records are gathered at the top and only they are sorted.
void sortBuildTable() {
  size_t top = BUILD_TABLE_SIZE;
  for (size_t i = BUILD_TABLE_SIZE; i-- > 0;) {
    if (buildTable[i].key == 0) continue;
    buildTable[--top] = buildTable[i];
    if (top != i) buildTable[i] = BookPosition{0, 0, 0, 0};
  }
  std::sort(buildTable + top, buildTable + BUILD_TABLE_SIZE,
            [](const BookPosition& a, const BookPosition& b) { return a.key < b.key; });
}

bool writeBookRecords(FILE* file) {
  bool ok = true;
  unsigned char bytes[16];
  for (size_t i = 0; i < BUILD_TABLE_SIZE; ++i) {
    const BookPosition& record = buildTable[i];
    if (record.key == 0 || record.count < BOOK_MIN_COUNT) continue;
    encodeRecord(record, bytes);
    ok = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes && ok;
  }
  return ok;
}

}  // namespace

void addBookPosition(int side) {
  BookPosition& slot = buildTable[pos.hashKey & (BUILD_TABLE_SIZE - 1)];
  if (slot.key == 0) {
    slot.key = pos.hashKey;
    slot.side = uint16_t(side);
    slot.count = 1;
  } else if (slot.key == pos.hashKey && slot.side == side && slot.count < UINT32_MAX) {
    ++slot.count;
  }
}

void takeBackGame() {
  while (pos.ply > setupPly) {
    // The moved piece stands on its to-square and tells whose move it was.
    takeBackGameMove(pos.board[moveTo(pos.moveStack[pos.ply - 1].move)] > 0 ? WHITE : BLACK);
  }
}

// The old book.bin stays until the new one is completely on disk.
bool saveBook() {
  static const char* const tempName = "book.bin.tmp";
  FILE* file = std::fopen(tempName, "wb");
  if (!file) {
    std::fputs("Could not create book file.\n", stderr);
    return false;
  }
  sortBuildTable();
  bool ok = writeBookRecords(file);
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(tempName, "book.bin") == 0;
  if (!ok) {
    std::remove(tempName);
    std::fputs("Could not create book file.\n", stderr);
  }
  return ok;
}

void buildBook(const char* fileName) {
  std::fputs("Allocating memory...\n", stdout);
  BookPosition* table = allocateBuildTable();
  if (!table) {
    std::fputs("Could not allocate the book building table.\n", stderr);
    return;
  }
  buildTable = table;
  replaceBook(table, BUILD_TABLE_SIZE);
  saveKeyFile();

  FILE* file = std::fopen(fileName, "rb");
  if (!file) {
    std::fprintf(stderr, "Cannot open book source: %s\n", fileName);
    return;
  }
  static PgnReader reader;
  reader.file = file;
  reader.at = reader.end = 0;
  reader.pushedBack = -1;
  reader.line = 1;
  reader.side = WHITE;
  reader.skipping = false;
  reader.variationDepth = 0;
  reader.dotCount = 0;
  reader.gameMoves = 0;
  startProgress();
  readGames(reader);
  reportProgress(reader, true);
  flushDots(reader);
  std::fclose(file);
  saveBook();
}
