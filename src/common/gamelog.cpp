#include "common/gamelog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string GameLog = "game.001";

namespace {

// Number in the last three characters of a name, leading digits only.
int trailingNumber(const char* name) {
  size_t length = strlen(name);
  const char* tail = length >= 3 ? name + length - 3 : name;
  int value = 0;
  for (; *tail >= '0' && *tail <= '9'; tail++) value = value * 10 + (*tail - '0');
  return value;
}

bool isDirectory(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void chooseLogName() {
  int highest = 0;
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      if (strncmp(entry->d_name, "game.", 5) != 0 || isDirectory(entry->d_name)) continue;
      int number = trailingNumber(entry->d_name);
      if (number > highest) highest = number;
    }
    closedir(dir);
  }
  char name[32];
  snprintf(name, sizeof name, "game.%03d", highest + 1);
  GameLog = name;
}

void logLine(const char* format, ...) {
  // Tests and fuzz targets log nowhere through an empty name, without a system call.
  if (GameLog.empty()) return;
  FILE* file = fopen(GameLog.c_str(), "a");
  if (!file) return;
  char line[256];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  fputs(line, file);
  fputc('\n', file);
  fclose(file);
}

void dumpBoardToLog(const int8_t board[64]) {
  for (int row = 0; row < 8; row++) {
    char line[64];
    int n = 0;
    for (int file = 0; file < 8; file++)
      n += snprintf(line + n, sizeof line - n, "%2d ", board[8 * row + file]);
    logLine("%s", line);
  }
}
