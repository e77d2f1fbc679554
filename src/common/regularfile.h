// Opening the data files: a book or key file is a regular file; games come from a
// regular file or a pipe, never from a directory or a device such as /dev/zero.
#pragma once

#include <cstdio>

// Opens path for binary reading when it is a regular file; a named pipe, a device or a
// directory is refused without waiting on it. The size is stored when size is given.
FILE* openRegularFile(const char* path, long long* size = nullptr);
// Opens a PGN source for binary reading: a regular file, or a named pipe (opened as
// usual, waiting for its writer; it ends when the writer closes it).
FILE* openGameSource(const char* path);
