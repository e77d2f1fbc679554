// The command table.
#pragma once

#include "common/settings.h"

extern const char* const BANNER;

// Empties reply, then runs the command named by word; false for no command and for go.
bool runCommand(const char* word, char* reply);
