// Index lines and message headers.
#include <gtest/gtest.h>

#include "archive/index_line.h"
#include "archive/message_header.h"

namespace sorvane {
namespace {

TEST(IndexLine, FormatsSixFieldsAndReadsThemBack) {
  IndexEntry e{"Subject", "Au\tthor", "January 05, 2003 12:34 PM", 3, 5000000000, 250};
  const std::string line = FormatIndexLine(e);
  EXPECT_EQ(line, "Subject\tAu thor\tJanuary 05, 2003 12:34 PM\t3\t5000000000\t250");
  const IndexEntry back = ParseIndexLine(line, 12);
  EXPECT_EQ(back.subject, "Subject");
  EXPECT_EQ(back.author, "Au thor");
  EXPECT_EQ(back.date, "January 05, 2003 12:34 PM");
  EXPECT_EQ(back.number, 3);
  EXPECT_EQ(back.offset, 5000000000);  // past 4 GiB
  EXPECT_EQ(back.length, 250);
  EXPECT_EQ(back.forum, 12);
}

// What every reader of an index line takes from it, damaged lines included: missing texts are
// empty, missing numbers 0, never the forum number or a field of another line.
TEST(IndexLine, ShortOddAndLongLinesReadOneWay) {
  struct Case {
    const char* line;
    const char* subject;
    const char* author;
    const char* date;
    int64_t number, offset, length;
  };
  const Case cases[] = {
      {"s\ta\td\t4\t101\t250", "s", "a", "d", 4, 101, 250},
      {"s\ta\td\t4\t101\t250\r", "s", "a", "d", 4, 101, 250},  // the CR of a Favorites line
      {"", "", "", "", 0, 0, 0},
      {"only a subject", "only a subject", "", "", 0, 0, 0},
      {"s\ta", "s", "a", "", 0, 0, 0},
      {"s\ta\td\r", "s", "a", "d\r", 0, 0, 0},  // the CR stays in the last field present
      {"s\ta\td\t4", "s", "a", "d", 4, 0, 0},
      {"s\ta\td\t4\t101", "s", "a", "d", 4, 101, 0},  // no length: no message
      {"\t\t\t\t\t", "", "", "", 0, 0, 0},
      {"s\ta\td\t4\t101\t250\t7\textra", "s", "a", "d", 4, 101, 250},  // more fields: ignored
      {"s\t\t\t\t\t9", "s", "", "", 0, 0, 9},
      // Numbers: lenient, rounded, 64 bits, held at the largest.
      {"s\ta\td\t 12\t 200\t150.6", "s", "a", "d", 12, 200, 151},
      {"s\ta\td\t12abc\t3e2\t-5", "s", "a", "d", 12, 300, -5},
      {"s\ta\td\t\t2147483648\t4294967297", "s", "a", "d", 0, 2147483648, 4294967297},
      {"s\ta\td\t1\t99999999999999999999\t+3", "s", "a", "d", 1, INT64_MAX, 3},
      {"s\ta\td\tx\t12.5\t13.5", "s", "a", "d", 0, 12, 14},  // halves to even
  };
  for (const Case& c : cases) {
    const IndexEntry e = ParseIndexLine(c.line, 7);
    EXPECT_EQ(e.subject, c.subject) << c.line;
    EXPECT_EQ(e.author, c.author) << c.line;
    EXPECT_EQ(e.date, c.date) << c.line;
    EXPECT_EQ(e.number, c.number) << c.line;
    EXPECT_EQ(e.offset, c.offset) << c.line;
    EXPECT_EQ(e.length, c.length) << c.line;
    EXPECT_EQ(e.forum, 7) << c.line;
  }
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

TEST(MessageHeader, AQuotedNameKeepsItsComma) {
  EXPECT_EQ(ReadMessageHeader("a\nb\nSubject: s\nFrom:    \"Doe, Jane\", jane@example.org\n").author,
            "Doe, Jane");
  EXPECT_EQ(ReadMessageHeader("a\nb\nSubject: s\nFrom:    \"unclosed, x\n").author, "\"unclosed");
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

}  // namespace
}  // namespace sorvane
