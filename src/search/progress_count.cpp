// Progress accounting and texts of a whole-message search.
#include "search/progress_count.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/decimal_text.h"

namespace sorvane {

int64_t ProgressStep(int64_t totalBytes) {
  int64_t quotient = totalBytes / 100;
  const int64_t rest = totalBytes % 100;
  if (rest > 50 || (rest == 50 && quotient % 2 != 0)) ++quotient;
  if (rest < -50 || (rest == -50 && quotient % 2 != 0)) --quotient;
  return quotient;
}

bool CountScannedMessage(int64_t& progressBytes, int32_t& progressTicks, int64_t step,
                         int64_t length) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // A bogus length must not wrap the count.
  const int64_t add = std::max<int64_t>(length, 0);
  progressBytes = progressBytes > kMax - add ? kMax : progressBytes + add;
  // Whether step x ticks already reaches the bytes, without the product's overflow.
  const bool reached = step <= 0 ? progressBytes <= 0
                                 : progressTicks >= progressBytes / step + (progressBytes % step != 0);
  if (reached) return false;
  if (progressTicks < std::numeric_limits<int32_t>::max()) ++progressTicks;
  return true;
}

std::string ProgressTitle(int64_t totalBytes) {
  char megabytes[64];
  std::snprintf(megabytes, sizeof megabytes, "%.2f",
                static_cast<double>(totalBytes) / 1024.0 / 1024.0);
  std::string title = std::string("Status:  (total data size: ") + megabytes + " MB)";
  return title.substr(0, 99);
}

std::string FoundCountText(int32_t found) { return SignedNumber(found) + " Topic(s)"; }

}  // namespace sorvane
