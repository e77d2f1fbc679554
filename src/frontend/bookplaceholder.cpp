// Placeholder until the book builder lands in src/book/book.cpp; delete this file then.
#include "book/book.h"

void buildBook(const char*) {}
