// Edit mode and position files.
#pragma once

#include <cstdio>

void editModeWord(const char* word, char* reply);
// loadpos: the position file's board and side to move; false leaves the game as it was.
bool loadPosition(const char* fileName);
// The same from an open stream.
bool readPosition(FILE* file);
