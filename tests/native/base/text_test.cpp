// Lenient numbers, number text, dates and Windows-1252 case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "base/ansi_case.h"
#include "base/dates.h"
#include "base/decimal_text.h"

namespace sorvane {
namespace {

// LenientDecimal reads leading whitespace, a sign, digits, a fraction and an exponent, and stops
// at the first character that cannot continue the number. So "1e" reads 1, because an exponent
// with no digits is dropped. Hex, "inf", "nan" and a space after the sign all read 0.
TEST(LenientDecimal, ReadsAsFarAsANumberGoes) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},        {"abc", 0},      {"   42", 42},   {"\t7", 7},         {"-1", -1},
      {"+3", 3},      {"12\r", 12},    {"12abc", 12},  {"1.5", 1.5},       {"-.5", -0.5},
      {"1e3", 1000},  {"1e", 1},       {"2E+2x", 200}, {"0x10", 0},        {"- 5", 0},
      {"12 34", 12},  {".", 0},        {"inf", 0},     {"nan", 0},         {"007", 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LenientDecimal(c.text), c.value) << c.text;
}

TEST(LenientDecimal, RoundsAndStaysInsideInt32) {
  EXPECT_EQ(LenientInt32("2.4"), 2);
  EXPECT_EQ(LenientInt32("2.6"), 3);
  EXPECT_EQ(LenientInt32("2.5"), 2);  // halves to even
  EXPECT_EQ(LenientInt32("3.5"), 4);
  EXPECT_EQ(LenientInt32("-1"), -1);
  // Values past the int32 range clamp to its ends instead of wrapping; "1e999" still clamps even
  // though the double it reads overflows.
  EXPECT_EQ(LenientInt32("99999999999"), 2147483647);
  EXPECT_EQ(LenientInt32("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(LenientInt32("1e999"), 2147483647);
}

// Fields far outside int64 saturate instead of being cast (undefined behaviour).
TEST(LenientDecimal, Int64SaturatesAtBothEnds) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  // "9223372036854775808" is 2^63, one past the int64 maximum, so it has to saturate like the
  // exponent forms.
  const Case cases[] = {
      {"1e30", kMax},   {"-1e30", kMin},  {"1e999", kMax},   {"-1e999", kMin},
      {"9223372036854775808", kMax},      {"4000000000", 4000000000},
      {"-100", -100},   {"2.5", 2},       {"", 0},           {"x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LenientInt64(c.text), c.value) << c.text;
}

TEST(NumberText, PlainAndSignedForms) {
  EXPECT_EQ(PlainNumber(-1), "-1");
  EXPECT_EQ(PlainNumber(152), "152");
  // SignedNumber puts a space where a minus would go for zero and positives, so signed texts line
  // up in a column.
  EXPECT_EQ(SignedNumber(1234), " 1234");
  EXPECT_EQ(SignedNumber(0), " 0");
  EXPECT_EQ(SignedNumber(-5), "-5");
}

TEST(NumberText, GroupedByThousandsAndCounted) {
  // Commas go every three digits counted from the right, and the minus sign stays in front of the
  // first group.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {11424, "11,424"}, {1234567, "1,234,567"},
      {-4321, "-4,321"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupedNumber(n), text);
  // Only a count of exactly 1 takes the singular; 0 takes the plural, and the count is grouped
  // like GroupedNumber.
  EXPECT_EQ(CountedText(1, "message", "messages"), "1 message");
  EXPECT_EQ(CountedText(0, "message", "messages"), "0 messages");
  EXPECT_EQ(CountedText(2913, "message", "messages"), "2,913 messages");
}

TEST(ArchiveDate, TwelveHourClockWithTwoDigitFields) {
  // Hour 12 gives 12 PM, hour 0 gives 12 AM and hour 23 gives 11 PM; the day and the hour are
  // padded to two digits.
  EXPECT_EQ(FormatArchiveDate(2003, 1, 5, 12, 34), "January 05, 2003 12:34 PM");
  EXPECT_EQ(FormatArchiveDate(1999, 12, 31, 0, 5), "December 31, 1999 12:05 AM");
  EXPECT_EQ(FormatArchiveDate(2008, 7, 9, 23, 59), "July 09, 2008 11:59 PM");
  EXPECT_EQ(FormatArchiveDate(2001, 3, 2, 9, 15), "March 02, 2001 09:15 AM");
  EXPECT_EQ(MonthName(13), "");
}

TEST(ArchiveDate, MonthNumbersOnlyForExactNames) {
  // Only an exact, case-sensitive full English month name maps to its number; lower case,
  // abbreviations and empty text give 0.
  EXPECT_EQ(MonthNumber("January"), 1);
  EXPECT_EQ(MonthNumber("December"), 12);
  EXPECT_EQ(MonthNumber("march"), 0);
  EXPECT_EQ(MonthNumber(""), 0);
  EXPECT_EQ(MonthNumber("Jan"), 0);
}

TEST(AnsiCase, TheFoldTableIsUpperCaseAnsiOfEveryByte) {
  // Every byte value is checked, so the in-place string fold and the per-byte UpperAnsi cannot
  // drift apart.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    UpperCaseAnsi(one);
    EXPECT_EQ(static_cast<unsigned char>(one[0]), UpperAnsi(static_cast<unsigned char>(b))) << b;
  }
  EXPECT_EQ(UpperAnsi(0xE9), 0xC9);  // é
  EXPECT_EQ(UpperAnsi(0xF7), 0xF7);  // ÷ stays
  EXPECT_EQ(UpperAnsi(0xFF), 0xFF);  // ÿ has no capital here
}

}  // namespace
}  // namespace sorvane
