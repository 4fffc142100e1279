// Lenient numbers: any text gives a value, never undefined behaviour (UBSan aborts on an
// out-of-range conversion); the integer forms are the decimal form rounded and held in range.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/decimal_text.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sorvane::fuzz::Check;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = sorvane::LenientDecimal(text);
  Check(!std::isnan(value), "a lenient decimal is a number");
  const int64_t i64 = sorvane::LenientInt64(text);
  const int32_t i32 = sorvane::LenientInt32(text);
  const double rounded = std::nearbyint(value);
  if (rounded > -9.0e18 && rounded < 9.0e18)
    Check(static_cast<double>(i64) == rounded, "int64 is the rounded value inside its range");
  if (rounded >= 2147483647.0) Check(i32 == std::numeric_limits<int32_t>::max(), "int32 saturates up");
  if (rounded <= -2147483648.0) Check(i32 == std::numeric_limits<int32_t>::min(), "int32 saturates down");
  return 0;
}
