// The one reader of whole numbers: signs, ranges, saturation and what follows.
#include <gtest/gtest.h>

#include <climits>

#include "common/numbers.h"

namespace {

// Checks three readers of whole numbers against tables and direct calls. parseInteger must accept
// a text only if the entire word is a number within its bounds, leadingInteger must give a value
// for whatever prefix is there, and scanInteger must report where the digits stop.
TEST(Numbers, WholeWordsWithinTheirRange) {
  const struct {
    const char* text;
    // Both bounds belong to the range: LLONG_MIN and LLONG_MAX pass as their own limits, while one
    // step beyond either is refused, not saturated.
    long long min, max;
    bool signAllowed;
    bool accepted;
    long long value;
  } cases[] = {
      {"64", 1, 2047, true, true, 64},
      {"+12", 1, 2047, true, true, 12},
      {"0", 1, 2047, true, false, 0},
      {"2048", 1, 2047, true, false, 0},
      {"12abc", 1, 2047, true, false, 0},
      {"", 1, 2047, true, false, 0},
      {"-", LLONG_MIN, LLONG_MAX, true, false, 0},
      {"-300", LLONG_MIN, LLONG_MAX, true, true, -300},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, true, true, LLONG_MAX},
      {"9223372036854775808", LLONG_MIN, LLONG_MAX, true, false, 0},
      {"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, true, LLONG_MIN},
      {"-9223372036854775809", LLONG_MIN, LLONG_MAX, true, false, 0},
      {"99999999999999999999999", LLONG_MIN, LLONG_MAX, true, false, 0},
      {"+5", 1, 59, false, false, 0},
      {"007", 1, 59, false, true, 7},
  };
  for (const auto& c : cases) {
    long long v = 0;
    EXPECT_EQ(parseInteger(c.text, c.min, c.max, &v, c.signAllowed), c.accepted) << c.text;
    // The 0 in refused rows is only filler, so v is compared after acceptance alone.
    if (c.accepted) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The leading form reads what it can and saturates as strtoll does.
TEST(Numbers, LeadingDigitsSaturate) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"40/5", 40},
      {"x", 0},
      {"-7:30", -7},
      {"+", 0},
      {"123456789012345678901234", LLONG_MAX},
      {"-123456789012345678901234", LLONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
  long long v;
  bool overflow;
  const char* text = "12:30";
  // The returned pointer stands on the first character after the digits, here the colon at offset
  // 2.
  EXPECT_EQ(scanInteger(text, true, &v, &overflow), text + 2);
  EXPECT_FALSE(overflow);
  // A sign that is not allowed yields null.
  EXPECT_EQ(scanInteger("-5", false, &v, &overflow), nullptr);
}

}  // namespace
