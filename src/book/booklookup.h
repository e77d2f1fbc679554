// The opening book in memory and its lookup by hash key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct BookPosition {
  uint64_t key;
  uint16_t side;
  uint16_t reserved;
  uint32_t count;
};

// A book written by createbook holds at most 2^21 records; a book.bin of more than
// 2^26 (a file of over 1 GiB) is taken for no book at all.
constexpr long long MAX_BOOK_RECORDS = 1LL << 26;

extern BookPosition* bookRecords;
extern size_t bookCount;
extern bool bookLoaded;

// Reads homePath("book.bin"); "Could not open book file." when it is no book.
bool loadBook();
// The book from an open stream of size bytes (at most MAX_BOOK_RECORDS records).
bool readBook(FILE* file, long long size);
const BookPosition* findBookPosition(uint64_t key);
// Replaces the book in memory (the building table takes its place).
void replaceBook(BookPosition* records, size_t count);
