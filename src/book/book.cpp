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
#include "common/regularfile.h"
#include "position/gamehistory.h"
#include "position/makemove.h"
#include "position/position.h"
#include "position/zobrist.h"

namespace {

BookPosition* buildTable = nullptr;
// The slots filled since the table was last cleared, so that clearing and sorting
// cost what the games recorded, not the 2^21 slots. Once sorted, the records stand
// in the first filledCount slots.
uint32_t* filledSlots = nullptr;
size_t filledCount = 0;
bool tableSorted = false;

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
  const volatile sig_atomic_t* stop;
  BookRead ending;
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
    // SIGINT or SIGTERM stops the build between two blocks.
    if (r.stop && *r.stop) r.ending = BOOK_READ_INTERRUPTED;
    if (r.ending != BOOK_READ_WHOLE) return EOF;
    r.end = std::fread(r.buffer, 1, sizeof r.buffer, r.file);
    r.at = 0;
    if (r.end == 0) {
      if (std::ferror(r.file)) r.ending = BOOK_READ_ERROR;
      return EOF;
    }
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

void clearBuildTable() {
  if (tableSorted) {
    std::memset(buildTable, 0, filledCount * sizeof(BookPosition));
  } else {
    for (size_t i = 0; i < filledCount; ++i) buildTable[filledSlots[i]] = BookPosition{0, 0, 0, 0};
  }
  filledCount = 0;
  tableSorted = false;
}

void encodeRecord(const BookPosition& record, unsigned char* bytes) {
  for (int i = 0; i < 8; ++i) bytes[i] = (unsigned char)(record.key >> (8 * i));
  bytes[8] = (unsigned char)(record.side);
  bytes[9] = (unsigned char)(record.side >> 8);
  bytes[10] = bytes[11] = 0;
  for (int i = 0; i < 4; ++i) bytes[12 + i] = (unsigned char)(record.count >> (8 * i));
}

// The filled records gathered in slot order at the bottom of the table (each moves
// down or stays, onto a slot already emptied), then sorted by ascending key.
void sortBuildTable() {
  if (tableSorted) return;
  std::sort(filledSlots, filledSlots + filledCount);
  for (size_t i = 0; i < filledCount; ++i) {
    if (filledSlots[i] == i) continue;
    buildTable[i] = buildTable[filledSlots[i]];
    buildTable[filledSlots[i]] = BookPosition{0, 0, 0, 0};
  }
  std::sort(buildTable, buildTable + filledCount,
            [](const BookPosition& a, const BookPosition& b) { return a.key < b.key; });
  tableSorted = true;
}

}  // namespace

bool prepareBuildTable() {
  // A table that has become the book stays the book until a new one replaces it.
  if (buildTable && buildTable != bookRecords) {
    clearBuildTable();
    return true;
  }
  if (!filledSlots) {
    filledSlots = static_cast<uint32_t*>(std::malloc(BUILD_TABLE_SIZE * sizeof(uint32_t)));
    if (!filledSlots) return false;
  }
  buildTable = static_cast<BookPosition*>(std::calloc(BUILD_TABLE_SIZE, sizeof(BookPosition)));
  filledCount = 0;
  tableSorted = false;
  return buildTable != nullptr;
}

BookRead readBookGames(FILE* source, const volatile sig_atomic_t* stop) {
  static PgnReader reader;
  reader.file = source;
  reader.at = reader.end = 0;
  reader.pushedBack = -1;
  reader.line = 1;
  reader.side = WHITE;
  reader.skipping = false;
  reader.variationDepth = 0;
  reader.dotCount = 0;
  reader.gameMoves = 0;
  reader.stop = stop;
  reader.ending = BOOK_READ_WHOLE;
  startProgress();
  readGames(reader);
  if (reader.ending == BOOK_READ_WHOLE) reportProgress(reader, true);
  flushDots(reader);
  return reader.ending;
}

bool writeBook(FILE* file) {
  sortBuildTable();
  bool ok = true;
  unsigned char bytes[16];
  for (size_t i = 0; i < filledCount; ++i) {
    const BookPosition& record = buildTable[i];
    if (record.count < BOOK_MIN_COUNT) continue;
    encodeRecord(record, bytes);
    ok = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes && ok;
  }
  return ok;
}

void addBookPosition(int side) {
  size_t index = pos.hashKey & (BUILD_TABLE_SIZE - 1);
  BookPosition& slot = buildTable[index];
  if (slot.key == 0) {
    filledSlots[filledCount++] = uint32_t(index);
    slot.key = pos.hashKey;
    slot.side = uint16_t(side);
    slot.count = 1;
  } else if (slot.key == pos.hashKey && slot.side == side && slot.count < UINT32_MAX) {
    ++slot.count;
  }
}

void takeBackGame() {
  while (pos.ply > setupPly) takeBackGameMove(lastMover());
}

// The old book.bin stays until the new one is completely on disk.
bool saveBook() {
  static const char* const tempName = "book.bin.tmp";
  FILE* file = std::fopen(tempName, "wb");
  if (!file) {
    std::fputs("Could not create book file.\n", stderr);
    return false;
  }
  bool ok = writeBook(file);
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(tempName, "book.bin") == 0;
  if (!ok) {
    std::remove(tempName);
    std::fputs("Could not create book file.\n", stderr);
  }
  return ok;
}

void buildBook(const char* fileName, const volatile sig_atomic_t* stop) {
  std::fputs("Allocating memory...\n", stdout);
  if (!prepareBuildTable()) {
    std::fputs("Could not allocate the book building table.\n", stderr);
    return;
  }
  FILE* file = openGameSource(fileName);
  if (!file) {
    std::fprintf(stderr, "Cannot open book source: %s\n", fileName);
    return;
  }
  BookRead ending = readBookGames(file, stop);
  std::fclose(file);
  // Only a source read to its end replaces the book and its key file.
  if (ending == BOOK_READ_ERROR) {
    std::fprintf(stderr, "Read error in book source: %s; book files unchanged.\n", fileName);
    return;
  }
  if (ending == BOOK_READ_INTERRUPTED) {
    std::fputs("Book building interrupted; book files unchanged.\n", stderr);
    return;
  }
  sortBuildTable();
  replaceBook(buildTable, filledCount);
  saveKeyFile();
  saveBook();
}
