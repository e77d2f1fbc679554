/*
 * Picks a numbered log file and appends to it, opening and closing the file around each line.
 * Choosing a name only records it in GameLog and unreserved; while the two are equal, the next
 * logged line must create the file first. A new game merely sets a flag, which logGameGoesOn acts
 * on, so several new-game commands in a row use up one number at most.
 */
#include "common/gamelog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string GameLog = "game.001";

namespace {

std::string logDirectory = ".";
bool logsOff = false;
// The name chooseLogName picked and no line has created yet.
std::string unreserved;
bool fileHoldsGame = false;
bool newGamePending = false;

// Number after "game.", read whole; names with anything but digits there count 0.
long long gameNumber(const char* name) {
  const char* digits = name + 5;
  // At most nine digits count, which keeps value far from overflow; a longer run gives 0.
  if (*digits == '\0' || strlen(digits) > 9) return 0;
  long long value = 0;
  for (; *digits; digits++) {
    if (*digits < '0' || *digits > '9') return 0;
    value = value * 10 + (*digits - '0');
  }
  return value;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string inLogDirectory(const char* name) {
  return logDirectory == "." ? std::string(name) : logDirectory + "/" + name;
}

// One above the highest number among the game.* files of the log directory.
std::string freeLogName() {
  long long highest = 0;
  if (DIR* dir = opendir(logDirectory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (strncmp(entry->d_name, "game.", 5) != 0) continue;
      if (isDirectory(inLogDirectory(entry->d_name))) continue;
      long long number = gameNumber(entry->d_name);
      if (number > highest) highest = number;
    }
    closedir(dir);
  }
  char name[32];
  // Pads to three digits but may grow past them: a highest of 7 gives game.008, 999 gives
  // game.1000, and an empty or unreadable directory gives game.001.
  snprintf(name, sizeof name, "game.%03lld", highest + 1);
  return inLogDirectory(name);
}

// Creates the chosen file if nobody has; a name taken meanwhile is chosen again.
bool reserve() {
  for (int attempt = 0; attempt < 100; attempt++) {
    int fd = open(GameLog.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      close(fd);
      // With unreserved empty, later lines skip the reservation and just append.
      unreserved.clear();
      return true;
    }
    // Another number would not cure a failure such as a missing directory. The name stays
    // unreserved, so the next line logged tries again.
    if (errno != EEXIST) return false;
    GameLog = unreserved = freeLogName();
  }
  return false;
}

}  // namespace

void setLogDirectory(const std::string& directory) {
  logDirectory = directory.empty() ? "." : directory;
  logsOff = false;
}

void turnLogsOff() {
  logsOff = true;
  GameLog.clear();
  unreserved.clear();
}

void turnLogsOn() {
  if (logsOn()) return;
  // Must come before the call, since chooseLogName does nothing while the flag is set.
  logsOff = false;
  chooseLogName();
}

bool logsOn() { return !logsOff && !GameLog.empty(); }

void chooseLogName() {
  if (logsOff) return;
  GameLog = unreserved = freeLogName();
  fileHoldsGame = false;
}

void logNewGame() { newGamePending = true; }

void logGameGoesOn() {
  // The first game after a name is chosen keeps that file; a second one finds fileHoldsGame set
  // and moves on to the next number.
  if (newGamePending && fileHoldsGame) chooseLogName();
  newGamePending = false;
  fileHoldsGame = true;
}

void logLine(const char* format, ...) {
  if (GameLog.empty()) return;
  if (GameLog == unreserved && !reserve()) return;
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
    // Large enough: a cell takes at most five characters (-128 and a blank), so a row takes at
    // most 40.
    char line[64];
    int n = 0;
    for (int file = 0; file < 8; file++)
      n += snprintf(line + n, sizeof line - n, "%2d ", board[8 * row + file]);
    logLine("%s", line);
  }
}
