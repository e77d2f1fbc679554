/*
 * Opens files for reading only after checking their kind, and returns nullptr on any failure.
 */
#include "common/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

FILE* openRegularFile(const char* path, long long* size) {
  // Without O_NONBLOCK the open of a named pipe would wait for a writer.
  int fd = open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  // Checks the descriptor already open, so the file examined is the one read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  // Only the open needed O_NONBLOCK; reads go back to blocking.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    return nullptr;
  }
  if (size) *size = (long long)st.st_size;
  return file;
}

FILE* openGameSource(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) return nullptr;
  return std::fopen(path, "rb");
}
