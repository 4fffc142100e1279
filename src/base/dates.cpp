// Formatting the archive's date text.
#include "base/dates.h"

#include <cstdio>

namespace sorvane {

namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

}  // namespace

std::string MonthName(int month) {
  // A month outside 1..12 gives "".
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

int MonthNumber(std::string_view name) {
  // The comparison is exact, so "march" gives 0.
  for (int m = 0; m < 12; ++m)
    if (name == kMonthNames[m]) return m + 1;
  return 0;
}

std::string FormatArchiveDate(int year, int month, int day, int hour24, int minute) {
  // Hour 0 is 12 AM, 12 is 12 PM, and 13 is 1 PM.
  int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
  const char* half = hour24 < 12 ? "AM" : "PM";
  char tail[32];
  std::snprintf(tail, sizeof tail, " %02d, %04d %02d:%02d %s", day, year, hour12, minute, half);
  // With a month outside 1..12, the text begins with the blank, as in " 05, 2003 12:34 PM".
  return MonthName(month) + tail;
}

}  // namespace sorvane
