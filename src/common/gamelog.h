// The per-run game log game.NNN in the current directory.
#pragma once

#include <cstdint>
#include <string>

extern std::string GameLog;

// GameLog = game.NNN, one above the highest number among the game.* files here.
void chooseLogName();
// Formats one line (cut at 255 characters) and appends it with a newline; with an
// empty GameLog nothing is written.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The mailbox board as eight lines, rank 8 first.
void dumpBoardToLog(const int8_t board[64]);
