// Index lines and message headers.
#include <gtest/gtest.h>

#include "archive/index_line.h"
#include "archive/message_header.h"

namespace sorvane {
namespace {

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
