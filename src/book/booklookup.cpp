/*
 * Keeps the opening book as one heap array and finds positions in it by binary search. Loading
 * opens the file, decodes its 16-byte records into a new array and hands that over, which frees
 * the old one. The search relies on ascending keys, the order in which the book writer stores
 * them.
 */
#include "book/booklookup.h"

#include <cstdio>
#include <cstdlib>

#include "common/regularfile.h"
#include "position/zobrist.h"

BookPosition* bookRecords = nullptr;
size_t bookCount = 0;
bool bookLoaded = false;

namespace {

constexpr size_t RECORD_SIZE = 16;

// Goes from the highest byte down: bytes 34 12 (hex) give 0x12, then 0x1234, whatever the byte
// order of the machine.
uint64_t readLittleEndian(const unsigned char* bytes, int width) {
  uint64_t value = 0;
  for (int b = width - 1; b >= 0; b--) value = (value << 8) | bytes[b];
  return value;
}

}  // namespace

bool loadBook() {
  long long size = 0;
  FILE* file = openRegularFile(homePath("book.bin").c_str(), &size);
  bool loaded = file && readBook(file, size);
  if (file) std::fclose(file);
  if (!loaded) std::fputs("Could not open book file.\n", stderr);
  return loaded;
}

bool readBook(FILE* file, long long size) {
  // Both refusals, here and on a failed allocation, come before replaceBook, so the book in memory
  // stays as it was.
  if (size < 0 || size / (long long)RECORD_SIZE > MAX_BOOK_RECORDS) return false;
  // A partial record at the end is dropped: 40 bytes give 2 records. Fewer than 16 bytes give an
  // empty book, which still counts as loaded.
  size_t count = size_t(size / RECORD_SIZE);
  BookPosition* records = nullptr;
  if (count > 0) {
    records = static_cast<BookPosition*>(std::malloc(count * sizeof(BookPosition)));
    if (!records) return false;
  }
  // Records are read in blocks: one read per record would dominate start-up.
  size_t loaded = 0;
  static unsigned char block[RECORD_SIZE * 4096];
  while (loaded < count) {
    size_t want = count - loaded < 4096 ? count - loaded : 4096;
    size_t got = std::fread(block, RECORD_SIZE, want, file);
    for (size_t i = 0; i < got; i++) {
      const unsigned char* bytes = block + RECORD_SIZE * i;
      BookPosition& record = records[loaded++];
      record.key = readLittleEndian(bytes, 8);
      record.side = uint16_t(readLittleEndian(bytes + 8, 2));
      record.reserved = uint16_t(readLittleEndian(bytes + 10, 2));
      record.count = uint32_t(readLittleEndian(bytes + 12, 4));
    }
    // A short read ends the loading, and the records read so far become the book.
    if (got < want) break;
  }
  replaceBook(records, loaded);
  bookLoaded = true;
  return true;
}

const BookPosition* findBookPosition(uint64_t key) {
  // Signed bounds let an empty book start with high at -1, so the loop does not run.
  long long low = 0, high = (long long)bookCount - 1;
  while (low <= high) {
    long long mid = (low + high) / 2;
    if (bookRecords[mid].key == key) return &bookRecords[mid];
    if (key < bookRecords[mid].key)
      high = mid - 1;
    else
      low = mid + 1;
  }
  return nullptr;
}

void replaceBook(BookPosition* records, size_t count) {
  // The array must come from malloc or calloc, as it is freed here later. Passing the one in use
  // changes only the count.
  if (bookRecords != records) std::free(bookRecords);
  bookRecords = records;
  bookCount = count;
}
