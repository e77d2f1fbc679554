// PGN text through createbook's reader and book writer, in memory: the games are
// replayed into the building table, which is cleared (not reallocated) between
// inputs, and the book written must be sorted by key with counts of six or more.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "support/harness.h"

namespace {

void checkBook(const char* bytes, size_t size) {
  if (size % 16 != 0) std::abort();
  uint64_t last = 0;
  for (size_t at = 0; at < size; at += 16) {
    uint64_t key;
    uint32_t count;
    std::memcpy(&key, bytes + at, 8);
    std::memcpy(&count, bytes + at + 12, 4);
    if (key <= last || count < BOOK_MIN_COUNT) {
      std::fprintf(stderr, "book record %zu out of order or rare\n", at / 16);
      std::abort();
    }
    last = key;
  }
}

}  // namespace

// Each input starts from the initial position: the games of the last one are taken
// back, which costs far less than setting up a new game.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!prepareBuildTable()) std::abort();
  if (FILE* source = memoryFile(data, size)) {
    readBookGames(source);
    std::fclose(source);
  }
  char* bytes = nullptr;
  size_t written = 0;
  FILE* book = open_memstream(&bytes, &written);
  if (!book) std::abort();
  writeBook(book);
  std::fclose(book);
  checkBook(bytes, written);
  std::free(bytes);
  takeBackGame();
  return 0;
}
