// Choosing the engine's move from the book: weights, percentages and a weighted draw.
#include "book/bookchoice.h"

#include <cstdio>

#include "book/booklookup.h"
#include "common/exchangesort.h"
#include "common/gamelog.h"
#include "position/makemove.h"
#include "position/movetext.h"
#include "position/position.h"

BookCandidate bookCandidates[MOVE_LIST_SIZE];
int bookShownCount = 0;
uint32_t bookRandomState = 1;

namespace {

constexpr int BOOK_MISS_LIMIT = 3;

// How often the position after the move was reached by a move of side.
int64_t bookWeight(const ScoredMove& entry, int side) {
  makeMove(1, entry, side);
  const BookPosition* record = findBookPosition(pos.hashKey);
  unmakeMove(entry, side);
  if (!record || record->side != side || record->count == 0) return 0;
  return record->count > uint32_t(INT32_MAX) ? 0 : int64_t(record->count);
}

// The exchange procedure fixes the order of equal percentages.
void sortCandidates(int n) {
  exchangeSort(bookCandidates, n, [](const BookCandidate& c) { return c.percent; });
}

int shownCount(int n) {
  int shown = 0;
  for (int i = 0; i < n; ++i)
    if (bookCandidates[i].percent > 0) shown = i + 1;
  return shown;
}

}  // namespace

int drawBookRandom() {
  bookRandomState = bookRandomState * 214013u + 2531011u;
  return int((bookRandomState >> 16) & 32767);
}

// The x86-64 build rounds to nearest, an exact half upward (r = 4096 gives 12.5 -> 13),
// so that its percentage runs from 0 to 100.
int randPercentOf(int r) {
#if defined(__x86_64__)
  return (r * 100 + 16384) / 32768;
#else
  return r * 100 / 32768;
#endif
}

bool chooseBookMove(int side, MoveList& moves, ScoredMove* chosen) {
  if (!bookLoaded || pos.bookMisses >= BOOK_MISS_LIMIT) return false;

  // Step 1. Weigh every move by the book count of the position it leads to
  int64_t sum = 0;
  for (int i = 0; i < moves.count; ++i) {
    int64_t weight = bookWeight(moves.entries[i], side);
    moves.entries[i].score = int32_t(weight);
    sum += weight;
  }
  if (moves.count == 0 || sum == 0) return false;

  // Step 2. Percentages in list order, then sorted
  int n = moves.count;
  for (int i = 0; i < n; ++i) {
    bookCandidates[i].move = moves.entries[i].move;
    bookCandidates[i].percent = int(int64_t(moves.entries[i].score) * 100 / sum);
  }
  sortCandidates(n);
  bookShownCount = shownCount(n);
  if (bookShownCount == 0) {
    ++pos.bookMisses;
    return false;
  }

  // Step 3. The draw: the first candidate whose running total reaches it
  int randPercent = randPercentOf(drawBookRandom());
  logLine("randPercent = %d\n", randPercent);
  int total = 0;
  for (int i = 0; i < bookShownCount; ++i) {
    total += bookCandidates[i].percent;
    if (total >= randPercent) {
      logLine("Choosen: %d\n", i);
      chosen->move = bookCandidates[i].move;
      chosen->score = bookCandidates[i].percent;
      logLine("In book...");
      return true;
    }
  }
  ++pos.bookMisses;
  return false;
}

std::string bookLineText() {
  std::string text = "Book - ";
  for (int i = 0; i < bookShownCount; ++i) {
    char move[8];
    char item[32];
    moveText(bookCandidates[i].move, move);
    std::snprintf(item, sizeof item, "%s%s: %d%%", i ? ", " : "", move, bookCandidates[i].percent);
    text += item;
  }
  return text;
}
