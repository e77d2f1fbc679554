// Whole numbers as words, options and records write them: the one reader of them all.
#pragma once

// An optional sign (where allowed) and the digits at the start of text. The value
// saturates at the limits of long long as strtoll's does, *overflow saying so.
// Returns the end of the digits, or nullptr when text starts with none.
const char* scanInteger(const char* text, bool signAllowed, long long* value, bool* overflow);
// text is a whole number and nothing more, within [min, max].
bool parseInteger(const char* text, long long min, long long max, long long* value,
                  bool signAllowed = true);
// The number at the start of text, 0 when it starts with none: "40/5" gives 40.
long long leadingInteger(const char* text);
