// Opening the book's files: only a regular file is a book or a book source.
#pragma once

#include <cstdio>

// Opens path for binary reading when it is a regular file; a named pipe, a device or a
// directory is refused without waiting on it. The size is stored when size is given.
FILE* openRegularFile(const char* path, long long* size = nullptr);
