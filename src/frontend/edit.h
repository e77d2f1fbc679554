// Edit mode and position files.
#pragma once

void editCommand(const char* word, char* reply);
bool loadPosition(const char* fileName);
