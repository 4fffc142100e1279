// Dates of mail: the Date field (RFC 5322 and the obsolete forms still met) and the date of
// an mbox "From " line, both taken to UTC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane::mail {

struct UtcTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// "Sat, 27 Apr 2019 04:38:49 +0200 (CEST)", "27 Apr 19 04:38 EDT", "Tue May  7 10:00:00 2019":
// day, month name, year (two digits: 1969..2068), time and zone in any of the usual orders;
// an unknown or missing zone counts as UTC. False when no valid date is found.
bool ParseMailDate(std::string_view text, UtcTime* out);

// The date at the end of an mbox "From sender date" line.
bool ParseFromLineDate(std::string_view fromLine, UtcTime* out);

// Seconds since 1970-01-01 UTC and back.
int64_t ToUnixSeconds(const UtcTime& t);
UtcTime FromUnixSeconds(int64_t seconds);

// The archive's date text of a UTC time ("April 27, 2019 02:38 AM").
std::string ArchiveDateText(const UtcTime& t);

}  // namespace sorvane::mail
