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

// "Sat, 27 Apr 2019 04:38:49 +0200 (CEST)", "27 Apr 19 04:38 EDT", "Tue May  7 10:00:00 2019",
// "5 Aug 2020 06:09 PM EDT": day, month name, year, time and zone in any of the usual
// orders, with or without weekday and seconds, comments anywhere. Years of two digits are
// 1950..2049, of three 1900 + it (RFC 5322); a zone may be glued to the time ("00:01+0000"),
// numeric or named (RFC 5322's names, the military letters, which count as UTC as RFC 5322
// asks, and common ones such as CET, BST or JST); an unknown or missing zone counts as UTC.
// False when no valid date is found.
bool ParseMailDate(std::string_view text, UtcTime* out);

// The date at the end of an mbox "From sender date" line.
bool ParseFromLineDate(std::string_view fromLine, UtcTime* out);

// The date of a "From " line where a message's headers give none: false also for the
// placeholder "Thu Jan  1 00:00:00 1970" that many archive exports write there.
bool FromLineFallbackDate(std::string_view fromLine, UtcTime* out);

// Seconds since 1970-01-01 UTC and back.
int64_t ToUnixSeconds(const UtcTime& t);
UtcTime FromUnixSeconds(int64_t seconds);

// The archive's date text of a UTC time ("April 27, 2019 02:38 AM").
std::string ArchiveDateText(const UtcTime& t);

}  // namespace sorvane::mail
