// Progress accounting and texts of a whole-message search.
#include "search/progress_count.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/decimal_text.h"

namespace sorvane {

int32_t ProgressStep(int64_t totalBytes) {
  int64_t quotient = totalBytes / 100;
  const int64_t rest = totalBytes % 100;
  if (rest > 50 || (rest == 50 && quotient % 2 != 0)) ++quotient;
  if (rest < -50 || (rest == -50 && quotient % 2 != 0)) --quotient;
  return static_cast<int32_t>(quotient);
}

bool CountScannedMessage(int32_t& progressBytes, int32_t& progressTicks, int32_t step,
                         int64_t length) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Counted in 64 bits and held at the int32 limit: a bogus length must not wrap the count.
  progressBytes = static_cast<int32_t>(
      std::min(kMax, static_cast<int64_t>(progressBytes) + std::max<int64_t>(length, 0)));
  if (static_cast<int64_t>(step) * progressTicks >= progressBytes) return false;
  if (progressTicks < kMax) ++progressTicks;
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
