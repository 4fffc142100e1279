// Parsing mail dates.
#include "mail/mail_date.h"

#include <vector>

#include "base/dates.h"
#include "mail/ascii_text.h"

namespace sorvane::mail {

namespace {

// Month of "Apr", "april", "Sept"; 0 for anything else.
int MonthOf(std::string_view word) {
  static const char* const kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() < 3 || word.size() > 9) return 0;
  for (char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return 0;
  }
  for (int m = 0; m < 12; ++m) {
    if (EqualsIgnoreCase(word.substr(0, 3), kMonths[m])) return m + 1;
  }
  return 0;
}

bool ZoneOf(std::string_view word, int* minutes) {
  struct Zone {
    const char* name;
    int hours;
  };
  static const Zone kZones[] = {{"ut", 0},   {"utc", 0},  {"gmt", 0},  {"z", 0},
                                {"est", -5}, {"edt", -4}, {"cst", -6}, {"cdt", -5},
                                {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}};
  if (word.size() == 5 && (word[0] == '+' || word[0] == '-')) {
    for (size_t i = 1; i < 5; ++i) {
      if (!IsDigit(word[i])) return false;
    }
    int hh = (word[1] - '0') * 10 + (word[2] - '0');
    int mm = (word[3] - '0') * 10 + (word[4] - '0');
    if (hh > 23 || mm > 59) return false;
    *minutes = (word[0] == '-' ? -1 : 1) * (hh * 60 + mm);
    return true;
  }
  for (const Zone& z : kZones) {
    if (EqualsIgnoreCase(word, z.name)) {
      *minutes = z.hours * 60;
      return true;
    }
  }
  return false;
}

bool AllDigits(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

int Number(std::string_view w) {
  int v = 0;
  for (char c : w.substr(0, 9)) v = v * 10 + (c - '0');
  return v;
}

// "hh:mm" or "hh:mm:ss".
bool TimeOf(std::string_view w, int* h, int* m, int* s) {
  size_t c1 = w.find(':');
  if (c1 == std::string_view::npos) return false;
  size_t c2 = w.find(':', c1 + 1);
  std::string_view hh = w.substr(0, c1);
  std::string_view mm = w.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1);
  std::string_view ss = c2 == std::string_view::npos ? std::string_view("0") : w.substr(c2 + 1);
  if (!AllDigits(hh) || !AllDigits(mm) || !AllDigits(ss) || hh.size() > 2 || mm.size() != 2 ||
      ss.size() > 2) {
    return false;
  }
  *h = Number(hh);
  *m = Number(mm);
  *s = Number(ss);
  return *h <= 23 && *m <= 59 && *s <= 60;
}

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t ToUnixSeconds(const UtcTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

UtcTime FromUnixSeconds(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  UtcTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

bool ParseMailDate(std::string_view text, UtcTime* out) {
  // Words split at blanks and commas; a comment "(CEST)" ends the date.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    if (i >= text.size() || text[i] == '(') break;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != ',' && text[i] != '(') ++i;
    words.push_back(text.substr(start, i - start));
  }
  int day = -1, month = 0, year = -1, hour = -1, minute = 0, second = 0, zone = 0;
  bool haveZone = false;
  for (std::string_view w : words) {
    // "27-Apr-2019" splits into its parts.
    if (w.find('-') != std::string_view::npos && w.size() > 5 && w[0] != '-') {
      size_t d1 = w.find('-'), d2 = w.find('-', d1 + 1);
      if (d2 != std::string_view::npos && AllDigits(w.substr(0, d1)) && MonthOf(w.substr(d1 + 1, d2 - d1 - 1))) {
        if (day < 0) day = Number(w.substr(0, d1));
        if (!month) month = MonthOf(w.substr(d1 + 1, d2 - d1 - 1));
        if (year < 0 && AllDigits(w.substr(d2 + 1))) year = Number(w.substr(d2 + 1));
        continue;
      }
    }
    int h, m, s;
    if (hour < 0 && TimeOf(w, &h, &m, &s)) {
      hour = h, minute = m, second = s;
    } else if (!haveZone && hour >= 0 && ZoneOf(w, &zone)) {
      haveZone = true;
    } else if (AllDigits(w)) {
      if (day < 0 && w.size() <= 2) {
        day = Number(w);
      } else if (year < 0 && w.size() >= 2 && w.size() <= 4) {
        year = Number(w);
        if (w.size() == 2) year += year > 68 ? 1900 : 2000;
        if (w.size() == 3) year += 1900;
      } else {
        return false;
      }
    } else if (!month && MonthOf(w)) {
      month = MonthOf(w);
    }
  }
  if (day < 1 || month < 1 || year < 1 || hour < 0) return false;
  if (year < 1900 || year > 9999 || day > DaysInMonth(year, month)) return false;
  UtcTime local{year, month, day, hour, minute, second > 59 ? 59 : second};
  *out = FromUnixSeconds(ToUnixSeconds(local) - static_cast<int64_t>(zone) * 60);
  return true;
}

bool ParseFromLineDate(std::string_view fromLine, UtcTime* out) {
  // "From sender  Sat Apr 27 02:38:49 2019": the sender is the first word (it may be empty).
  std::string_view rest = fromLine.substr(fromLine.size() >= 5 ? 5 : fromLine.size());
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  while (i < rest.size() && !IsBlank(rest[i])) ++i;
  // Words of the date parser does not know are passed over, so Pipermail's "From user at
  // example.com  Tue May  7 10:00:00 2019" reads too.
  return ParseMailDate(rest.substr(i), out);
}

std::string ArchiveDateText(const UtcTime& t) {
  return FormatArchiveDate(t.year, t.month, t.day, t.hour, t.minute);
}

}  // namespace sorvane::mail
