// The date text of the archive: English month name, blank, 2-digit day, comma, blank, 4-digit
// year, blank, hh:mm, blank, AM or PM ("January 05, 2003 12:34 PM").
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// English month name of month 1..12; "" otherwise.
std::string MonthName(int month);

// 1..12 for an English month name written exactly so ("March"); 0 for anything else.
int MonthNumber(std::string_view name);

// Formats a date of the archive from a 24-hour clock time.
std::string FormatArchiveDate(int year, int month, int day, int hour24, int minute);

}  // namespace sorvane
