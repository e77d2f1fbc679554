/*
 * Reads decimal integers without ever overflowing. scanInteger does the work and reports where the
 * digits end; parseInteger demands that nothing follows them, while leadingInteger ignores what
 * does.
 */
#include "common/numbers.h"

#include <climits>

const char* scanInteger(const char* text, bool signAllowed, long long* value, bool* overflow) {
  bool negative = false;
  if (signAllowed && (*text == '+' || *text == '-')) negative = *text++ == '-';
  if (*text < '0' || *text > '9') return nullptr;
  // The magnitude, capped one past LLONG_MAX so that LLONG_MIN is still exact.
  const unsigned long long cap = (unsigned long long)LLONG_MAX + 1;
  unsigned long long magnitude = 0;
  *overflow = false;
  for (; *text >= '0' && *text <= '9'; text++) {
    unsigned digit = unsigned(*text - '0');
    // Tests magnitude * 10 + digit > cap without computing it. After 922337203685477580 a digit 8
    // just reaches cap, while a 9 exceeds it and saturates.
    if (magnitude > (cap - digit) / 10) {
      magnitude = cap;
      *overflow = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  // A magnitude of cap fits only with a minus sign, as LLONG_MIN.
  if (negative) {
    *value = magnitude == cap ? LLONG_MIN : -(long long)magnitude;
  } else if (magnitude == cap) {
    *value = LLONG_MAX;
    *overflow = true;
  } else {
    *value = (long long)magnitude;
  }
  return text;
}

bool parseInteger(const char* text, long long min, long long max, long long* value,
                  bool signAllowed) {
  long long v;
  bool overflow;
  const char* end = scanInteger(text, signAllowed, &v, &overflow);
  // The null test comes first because v and overflow are unset when no digit was found.
  if (!end || *end || overflow || v < min || v > max) return false;
  *value = v;
  return true;
}

long long leadingInteger(const char* text) {
  long long v;
  bool overflow;
  return scanInteger(text, true, &v, &overflow) ? v : 0;
}
