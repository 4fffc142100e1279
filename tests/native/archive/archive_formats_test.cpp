// Number text, index lines, message headers and archive dates.
#include <gtest/gtest.h>

#include "archive/archive_date.h"
#include "archive/decimal_text.h"
#include "archive/index_line.h"
#include "archive/message_header.h"

namespace sorvane {
namespace {

TEST(LenientDecimal, ReadsAsFarAsANumberGoes) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},        {"abc", 0},      {"   42", 42},   {"\t7", 7},         {"-1", -1},
      {"+3", 3},      {"12\r", 12},    {"12abc", 12},  {"1.5", 1.5},       {"-.5", -0.5},
      {"1e3", 1000},  {"1e", 1},       {"2E+2x", 200}, {"0x10", 0},        {"- 5", 0},
      {"12 34", 12},  {".", 0},        {"inf", 0},     {"nan", 0},         {"007", 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LenientDecimal(c.text), c.value) << c.text;
}

TEST(LenientDecimal, RoundsAndStaysInsideInt32) {
  EXPECT_EQ(LenientInt32("2.4"), 2);
  EXPECT_EQ(LenientInt32("2.6"), 3);
  EXPECT_EQ(LenientInt32("2.5"), 2);  // halves to even
  EXPECT_EQ(LenientInt32("3.5"), 4);
  EXPECT_EQ(LenientInt32("-1"), -1);
  EXPECT_EQ(LenientInt32("99999999999"), 2147483647);
  EXPECT_EQ(LenientInt32("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(LenientInt32("1e999"), 2147483647);
}

TEST(NumberText, PlainAndSignedForms) {
  EXPECT_EQ(PlainNumber(-1), "-1");
  EXPECT_EQ(PlainNumber(152), "152");
  EXPECT_EQ(SignedNumber(1234), " 1234");
  EXPECT_EQ(SignedNumber(0), " 0");
  EXPECT_EQ(SignedNumber(-5), "-5");
}

TEST(IndexLine, FormatsSixFieldsAndReadsThemBack) {
  IndexEntry e{"Subject", "Author", "January 05, 2003 12:34 PM", 3, 101, 250};
  std::string line = FormatIndexLine(e);
  EXPECT_EQ(line, "Subject\tAuthor\tJanuary 05, 2003 12:34 PM\t3\t101\t250");
  EXPECT_EQ(TabField(line, 1), "Subject");
  EXPECT_EQ(TabField(line, 3), "January 05, 2003 12:34 PM");
  EXPECT_EQ(TabField(line, 6), "250");
  EXPECT_EQ(TabField(line, 7), "");
  EXPECT_EQ(TabField(line, 0), "");
  EXPECT_EQ(TabField("a\t\tc", 2), "");
  EXPECT_EQ(TabField("a\t\tc", 3), "c");
}

TEST(MessageHeader, TakesLinesThreeToFiveAfterTheirLabels) {
  const char* text =
      "Forum:   mx4-l\n"
      "Number:  7\n"
      "Subject: Re: Fonts\n"
      "From:    Ren\xE9 Dubois, rene@example.fr\n"
      "Date:    March 02, 2001 09:15 AM\n"
      "\n"
      "Body\n";
  MessageHeader h = ReadMessageHeader(text);
  EXPECT_EQ(h.subject, "Re: Fonts");
  EXPECT_EQ(h.author, "Ren\xE9 Dubois");
  EXPECT_EQ(h.date, "March 02, 2001 09:15 AM");
}

TEST(MessageHeader, ShortOrMissingLinesGiveEmptyFields) {
  MessageHeader h = ReadMessageHeader("one\ntwo\nSubject:\nFrom:    Anna\n");
  EXPECT_EQ(h.subject, "");  // 8 characters: shorter than the label
  EXPECT_EQ(h.author, "Anna");
  EXPECT_EQ(h.date, "");
  EXPECT_EQ(ReadMessageHeader("").subject, "");
}

TEST(MessageHeader, FormatPadsTheLabel) {
  EXPECT_EQ(FormatHeaderLine("From:", "x"), "From:    x");
  EXPECT_EQ(FormatHeaderLine("Subject:", "x"), "Subject: x");
}

TEST(ArchiveDate, TwelveHourClockWithTwoDigitFields) {
  EXPECT_EQ(FormatArchiveDate(2003, 1, 5, 12, 34), "January 05, 2003 12:34 PM");
  EXPECT_EQ(FormatArchiveDate(1999, 12, 31, 0, 5), "December 31, 1999 12:05 AM");
  EXPECT_EQ(FormatArchiveDate(2008, 7, 9, 23, 59), "July 09, 2008 11:59 PM");
  EXPECT_EQ(FormatArchiveDate(2001, 3, 2, 9, 15), "March 02, 2001 09:15 AM");
  EXPECT_EQ(MonthName(13), "");
}

}  // namespace
}  // namespace sorvane
