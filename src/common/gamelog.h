// The game logs game.NNN: one file per game, in the current directory unless the
// command line names another one or turns the logs off.
#pragma once

#include <cstdint>
#include <string>

// Path of the current log file; empty while the logs are off.
extern std::string GameLog;

// Where the logs go: "." at start, another directory, or nowhere (off).
void setLogDirectory(const std::string& directory);
void turnLogsOff();
// Back on, into the log directory, from a file of their own; nothing when already on.
void turnLogsOn();
bool logsOn();

// GameLog = game.NNN in the log directory, one above the highest number among the
// game.* files there (the digits after "game." read whole). The file is created
// exclusively by the first line logged, and the name chosen again if another program
// took it in between, so that two engines started together write two files.
void chooseLogName();
// new, setboard, loadpos and edit: the next game opens a file of its own.
void logNewGame();
// go, a move, a search: the game goes on, in a new file when a new game was begun
// since the current file saw its first game.
void logGameGoesOn();
// Formats one line (cut at 255 characters) and appends it with a newline.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The mailbox board as eight lines, rank 8 first.
void dumpBoardToLog(const int8_t board[64]);
