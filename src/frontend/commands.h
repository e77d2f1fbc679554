// The command table.
#pragma once

#include "common/settings.h"

extern const char* const BANNER;

// Decimal integer with optional sign; anything after the digits is ignored, no
// digits give 0. Saturates, so a huge figure stays huge instead of wrapping round.
long long leadingInteger(const char* text);

// Empties reply, then runs the command named by word; false for no command and for go.
bool runCommand(const char* word, char* reply);
