// Lenient decimal reading and the number-to-text forms of the archive and settings files.
#include "base/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace sorvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double LenientDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  // Copy only the characters that form a number, so the conversion below never sees
  // anything it could read differently (hex, "inf", "nan").
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) { number += text[i++]; ++mantissaDigits; }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) { number += text[i++]; ++mantissaDigits; }
  }
  if (mantissaDigits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) { exponent += text[j++]; ++expDigits; }
    if (expDigits > 0) number += exponent;
  }
  double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) return value < 0 ? -std::numeric_limits<double>::max()
                                              : std::numeric_limits<double>::max();
  return value;
}

namespace {

// VALUE rounded and held within the range of INT. The bounds are compared as doubles: the
// upper one of int64 is not a double, so 2^63 itself already saturates.
template <typename Int>
Int SaturatedRound(double value) {
  value = std::nearbyint(value);
  constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kHigh = -kLow;  // 2^31 or 2^63: the first value past the top
  if (std::isnan(value)) return 0;
  if (value <= kLow) return std::numeric_limits<Int>::min();
  if (value >= kHigh) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace

int32_t LenientInt32(std::string_view text) { return SaturatedRound<int32_t>(LenientDecimal(text)); }

int64_t LenientInt64(std::string_view text) { return SaturatedRound<int64_t>(LenientDecimal(text)); }

std::string PlainNumber(long long value) { return std::to_string(value); }

std::string SignedNumber(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string GroupedNumber(int64_t n) {
  std::string digits = PlainNumber(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string CountedText(int64_t n, std::string_view one, std::string_view many) {
  std::string text = GroupedNumber(n);
  text += ' ';
  text += n == 1 ? one : many;
  return text;
}

}  // namespace sorvane
