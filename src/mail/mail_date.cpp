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
  // Any word of 3 to 9 letters whose first three letters name a month counts, so "Sept", "april"
  // and "September" all match; digits or dots make it no month, and weekday names give 0.
  if (word.size() < 3 || word.size() > 9) return 0;
  for (char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return 0;
  }
  for (int m = 0; m < 12; ++m) {
    if (EqualsIgnoreCase(word.substr(0, 3), kMonths[m])) return m + 1;
  }
  return 0;
}

// A zone by name: RFC 5322's, the military letters and the names mail commonly carries.
bool NamedZone(std::string_view word, int* minutes) {
  struct Zone {
    const char* name;
    int minutes;
  };
  // Minutes east of UTC: "est" at -300 is five hours behind, "cest" at 120 two hours ahead.
  static const Zone kZones[] = {
      {"ut", 0},       {"utc", 0},      {"gmt", 0},      {"z", 0},        {"est", -300},
      {"edt", -240},   {"cst", -360},   {"cdt", -300},   {"mst", -420},   {"mdt", -360},
      {"pst", -480},   {"pdt", -420},   {"ast", -240},   {"adt", -180},   {"akst", -540},
      {"akdt", -480},  {"hst", -600},   {"nst", -210},   {"ndt", -150},   {"wet", 0},
      {"west", 60},    {"bst", 60},     {"cet", 60},     {"cest", 120},   {"met", 60},
      {"mest", 120},   {"mez", 60},     {"mesz", 120},   {"eet", 120},    {"eest", 180},
      {"msk", 180},    {"msd", 240},    {"hkt", 480},    {"sgt", 480},
      {"awst", 480},   {"jst", 540},    {"kst", 540},    {"acst", 570},   {"acdt", 630},
      {"aest", 600},   {"aedt", 660},   {"nzst", 720},   {"nzdt", 780},
  };
  for (const Zone& z : kZones) {
    if (EqualsIgnoreCase(word, z.name)) {
      *minutes = z.minutes;
      return true;
    }
  }
  // The other military letters: RFC 822 gave them the wrong signs, so RFC 5322 reads them as
  // -0000, an unknown zone.
  if (word.size() == 1 && ((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z')) &&
      LowerAscii(word[0]) != 'j') {
    *minutes = 0;
    return true;
  }
  return false;
}

// "+0200", "-0130", and the forms "+02:00" and "+02" some programs write.
bool NumericZone(std::string_view word, int* minutes) {
  // Traces: "+02:00" keeps the digits "02", skips the colon that follows exactly two digits and
  // ends as "0200", so 120; "+02" is padded to "0200"; "-0130" gives -90. A colon anywhere else,
  // or hours above 23, fails.
  if (word.size() < 3 || (word[0] != '+' && word[0] != '-')) return false;
  std::string digits;
  for (char c : word.substr(1)) {
    if (c == ':' && digits.size() == 2) continue;
    if (!IsDigit(c)) return false;
    digits += c;
  }
  if (digits.size() == 2) digits += "00";
  if (digits.size() != 4) return false;
  int hh = (digits[0] - '0') * 10 + (digits[1] - '0');
  int mm = (digits[2] - '0') * 10 + (digits[3] - '0');
  if (hh > 23 || mm > 59) return false;
  *minutes = (word[0] == '-' ? -1 : 1) * (hh * 60 + mm);
  return true;
}

bool AllDigits(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Only the first nine digits are read, so the value always fits in an int.
int Number(std::string_view w) {
  int v = 0;
  for (char c : w.substr(0, 9)) v = v * 10 + (c - '0');
  return v;
}

// A year of two digits is 1950..2049, of three digits 1900 + it (RFC 5322, 4.3).
int YearOf(std::string_view digits) {
  // "19" gives 2019, "50" gives 1950, "119" gives 2019; four digits stand as they are.
  int year = Number(digits);
  if (digits.size() == 2) return year + (year < 50 ? 2000 : 1900);
  if (digits.size() == 3) return year + 1900;
  return year;
}

// "hh:mm" or "hh:mm:ss" at the start of w; *rest is what follows it ("+0000" of
// "00:01+0000", "PM" of "06:09PM"), a fraction of a second left out.
bool TimeOf(std::string_view w, int* h, int* m, int* s, std::string_view* rest) {
  // Each part takes at most three digits, then the checks below need a 1 or 2 digit hour and
  // exactly two digits for minutes and seconds. "06:09PM" reads 6 and 9 and stops at 'P', leaving
  // "PM"; "10:00:00+02:00" stops after the seconds, leaving "+02:00".
  int parts[3] = {0, 0, 0};
  size_t digits[3] = {0, 0, 0};
  int count = 0;
  size_t i = 0;
  while (count < 3) {
    while (i < w.size() && IsDigit(w[i]) && digits[count] < 3) {
      parts[count] = parts[count] * 10 + (w[i] - '0');
      ++digits[count];
      ++i;
    }
    ++count;
    // After the seconds a colon is not consumed, so it stays in the rest.
    if (i >= w.size() || w[i] != ':' || count == 3) break;
    ++i;
  }
  if (count < 2 || digits[0] == 0 || digits[0] > 2 || digits[1] != 2 ||
      (count == 3 && digits[2] != 2)) {
    return false;
  }
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && IsDigit(w[i])) ++i;
  }
  *h = parts[0];
  *m = parts[1];
  *s = parts[2];
  *rest = w.substr(i);
  // The outputs are written even when this returns false; callers use them only on true. A second
  // of 60 passes here and is clamped later.
  return *h <= 23 && *m <= 59 && *s <= 60;
}

// M must be 1..12; the callers only set months in that range.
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
  // Floor division, so -1 second gives day -1 and rest 86399, that is 23:59:59 of the day before.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  days += 719468;
  // The inverse of DaysFromCivil: 0 seconds gives days 719468, era 4, doe 135080, yoe 369, doy
  // 306, mp 10, hence day 1, month 1, year 1970.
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

namespace {

// -1 for day, year and hour, and 0 for month, mean not seen yet; each field keeps the first word
// that sets it.
struct DateFields {
  int day = -1, month = 0, year = -1, hour = -1, minute = 0, second = 0;
  int zone = 0;  // minutes east of UTC
  bool haveZone = false;
  int half = 0;  // 1: AM, 2: PM
};

// Words of a date text: split at blanks and commas, comments (nested, with quoted pairs) left
// out wherever they stand.
std::vector<std::string_view> DateWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '(') {
      // A backslash skips the next character, so "\)" does not close the comment; a comment left
      // open takes the rest of the text.
      int depth = 0;
      while (i < text.size()) {
        if (text[i] == '\\') {
          i += 2;
          continue;
        }
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) break;
        ++i;
      }
      ++i;
    } else if (IsSpace(c) || c == ',') {
      ++i;
    } else {
      size_t start = i;
      while (i < text.size() && !IsSpace(text[i]) && text[i] != ',' && text[i] != '(') ++i;
      words.push_back(text.substr(start, i - start));
    }
  }
  return words;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void ReadDateWord(std::string_view w, DateFields& f, int depth = 0) {
  // The depth bound limits the recursion on glued parts such as a time followed by a zone.
  if (w.empty() || depth > 3) return;
  // "2019-04-27" and "2019-04-27T10:00:00+02:00", as a few programs write.
  if (w.size() >= 8 && AllDigits(w.substr(0, 4)) && w[4] == '-') {
    size_t d2 = w.find('-', 5);
    size_t t = w.find_first_of("Tt", 5);
    std::string_view mm = w.substr(5, d2 == std::string_view::npos ? 0 : d2 - 5);
    std::string_view dd = d2 == std::string_view::npos ? std::string_view()
                                                       : w.substr(d2 + 1, t == std::string_view::npos ? t : t - d2 - 1);
    if (AllDigits(mm) && AllDigits(dd) && mm.size() <= 2 && dd.size() <= 2) {
      if (f.year < 0) f.year = Number(w.substr(0, 4));
      if (!f.month && Number(mm) >= 1 && Number(mm) <= 12) f.month = Number(mm);
      if (f.day < 0) f.day = Number(dd);
      if (t != std::string_view::npos) ReadDateWord(w.substr(t + 1), f, depth + 1);
      return;
    }
  }
  // "27-Apr-2019" splits into its parts.
  if (w.find('-') != std::string_view::npos && w.size() > 5 && w[0] != '-') {
    size_t d1 = w.find('-'), d2 = w.find('-', d1 + 1);
    if (d2 != std::string_view::npos && AllDigits(w.substr(0, d1)) && MonthOf(w.substr(d1 + 1, d2 - d1 - 1))) {
      if (f.day < 0) f.day = Number(w.substr(0, d1));
      if (!f.month) f.month = MonthOf(w.substr(d1 + 1, d2 - d1 - 1));
      if (f.year < 0 && AllDigits(w.substr(d2 + 1))) f.year = YearOf(w.substr(d2 + 1));
      return;
    }
  }
  int h, m, s;
  std::string_view rest;
  // Tried before plain numbers, so "10:00" never becomes a day. Only the first time counts.
  if (f.hour < 0 && IsDigit(w[0]) && TimeOf(w, &h, &m, &s, &rest)) {
    f.hour = h, f.minute = m, f.second = s;
    ReadDateWord(rest, f, depth + 1);  // a zone or AM/PM written without a blank
    return;
  }
  // AM and PM only count once a time is known.
  if (f.hour >= 0 && !f.half) {
    std::string lower = ToLowerAscii(w);
    if (lower == "am" || lower == "a.m." || lower == "pm" || lower == "p.m.") {
      f.half = lower[0] == 'a' ? 1 : 2;
      return;
    }
  }
  if (f.hour >= 0 && !f.haveZone) {
    if (NumericZone(w, &f.zone) || NamedZone(w, &f.zone)) {
      f.haveZone = true;
      return;
    }
    // "GMT+0100", "UTC-5": the offset counts.
    size_t letters = 0;
    while (letters < w.size() && IsLetter(w[letters])) ++letters;
    int ignored;
    // "GMT+0100": the letters "GMT" are a known zone and "+0100" gives 60.
    if (letters > 0 && letters < w.size() && NamedZone(w.substr(0, letters), &ignored) &&
        NumericZone(w.substr(letters), &f.zone)) {
      f.haveZone = true;
      return;
    }
  }
  // Trace "Tue May  7 10:00:00 2019": "7" is the day and "2019" the year. In "27 Apr 19" the 27
  // takes the day, so 19 becomes 2019.
  if (AllDigits(w)) {
    if (f.day < 0 && w.size() <= 2) {
      f.day = Number(w);
    } else if (f.year < 0 && w.size() >= 2 && w.size() <= 4) {
      f.year = YearOf(w);
    }
    return;  // any further number says nothing more
  }
  if (!f.month) f.month = MonthOf(w);
}

}  // namespace

bool ParseMailDate(std::string_view text, UtcTime* out) {
  DateFields f;
  for (std::string_view w : DateWords(text)) ReadDateWord(w, f);
  // A missing day, month, year or hour means no date.
  if (f.day < 1 || f.month < 1 || f.year < 1 || f.hour < 0) return false;
  if (f.year < 1900 || f.year > 9999 || f.day > DaysInMonth(f.year, f.month)) return false;
  int hour = f.hour;
  // 12 AM gives 0, 12 PM gives 12, and 6 PM gives 18; hours of 0 or above 12 stay as written.
  if (f.half && hour >= 1 && hour <= 12) hour = hour % 12 + (f.half == 2 ? 12 : 0);
  // A leap second of 60 is held at 59 so the seconds stay in range.
  UtcTime local{f.year, f.month, f.day, hour, f.minute, f.second > 59 ? 59 : f.second};
  *out = FromUnixSeconds(ToUnixSeconds(local) - static_cast<int64_t>(f.zone) * 60);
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

bool FromLineFallbackDate(std::string_view fromLine, UtcTime* out) {
  UtcTime t;
  // Exactly 1970-01-01 00:00:00 is refused, so the placeholder gives no date.
  if (!ParseFromLineDate(fromLine, &t) || ToUnixSeconds(t) == 0) return false;
  *out = t;
  return true;
}

std::string ArchiveDateText(const UtcTime& t) {
  // The archive text keeps only minutes; seconds are dropped.
  return FormatArchiveDate(t.year, t.month, t.day, t.hour, t.minute);
}

}  // namespace sorvane::mail
