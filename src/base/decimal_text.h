// Number text as the archive and the settings file hold it: a lenient decimal reader and the
// two number-to-text forms (plain, and with a leading blank for the sign).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

// Reads a decimal number the forgiving way: leading blanks and tabs are skipped, an optional
// sign, digits, a fraction and an exponent are taken as far as they go, and reading stops at
// the first character that cannot continue the number. Nothing readable gives 0.
double LenientDecimal(std::string_view text);

// LenientDecimal rounded to the nearest integer (halves to even) and held within int32 or
// int64: a value outside saturates at the nearest bound (never an out-of-range cast).
int32_t LenientInt32(std::string_view text);
int64_t LenientInt64(std::string_view text);

// "-1", "0", "152": decimal without any blank.
std::string PlainNumber(long long value);

// " 1234", "-5": a blank stands where a minus sign would.
std::string SignedNumber(long long value);

// "11,424": thousands separated by commas.
std::string GroupedNumber(int64_t n);

// "1 message", "2,913 messages": N grouped, then ONE or MANY.
std::string CountedText(int64_t n, std::string_view one, std::string_view many);

}  // namespace sorvane
