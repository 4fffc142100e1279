// Splitting mbox streams: separators, quoting, line ends, stray data, limits, gzip.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "mail/mbox_reader.h"

namespace sorvane::mail {
namespace {

// Runs BYTES through one MboxReader with the given per-message limit, pushing a copy of the
// RawMessage that each Next call refills. When STRAY is given, it receives the reader's stray byte
// count once Next has returned false.
std::vector<RawMessage> Split(std::string bytes, size_t limit = 1 << 20,
                              uint64_t* stray = nullptr) {
  auto source = MemorySource(std::move(bytes));
  MboxReader reader(*source, limit);
  std::vector<RawMessage> out;
  RawMessage m;
  while (reader.Next(m)) out.push_back(m);
  if (stray) *stray = reader.strayBytes();
  return out;
}

// The sentence starting with "From" has no date, so it is not a separator. Mboxrd unquoting
// removes one '>' from each ">From" run: ">From" becomes "From" and ">>From" becomes ">From". ">
// From" has a space after the '>', so it stays as it is.
TEST(MboxReader, SplitsAtFromLinesAndUnquotesMboxrd) {
  const std::string mbox =
      "From a@x Sat Apr 27 02:38:49 2019\n"
      "Subject: one\n\n"
      "From the start of a sentence, not a separator.\n"
      ">From quoted once\n"
      ">>From quoted twice\n"
      "> From a reply stays\n"
      "\n"
      "From b@x  Tue May  7 10:00:00 2019\n"
      "Subject: two\n\nlast\n\n";
  auto messages = Split(mbox);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].fromLine, "From a@x Sat Apr 27 02:38:49 2019");
  EXPECT_EQ(messages[0].bytes,
            "Subject: one\n\n"
            "From the start of a sentence, not a separator.\n"
            "From quoted once\n"
            ">From quoted twice\n"
            "> From a reply stays\n");
  // The blank line that ends the stream is dropped, just as the blank line before a separator is.
  EXPECT_EQ(messages[1].bytes, "Subject: two\n\nlast\n");
  // The offset is where the second message's From line starts in the whole stream, not where its
  // headers start.
  EXPECT_EQ(messages[1].offset, mbox.find("From b@x"));
}

TEST(MboxReader, KeepsCrLfLinesAndDropsTheBlankBeforeASeparator) {
  auto messages = Split(
      "From a@x Sat Apr 27 02:38:49 2019\r\nSubject: one\r\n\r\nbody\r\n\r\n"
      "From a@x Sat Apr 27 02:38:50 2019\r\nSubject: two\r\n\r\nbody\r\n");
  ASSERT_EQ(messages.size(), 2u);
  // Only the single blank CRLF line before the next separator is removed, and the body's own CRLF
  // ends are kept.
  EXPECT_EQ(messages[0].bytes, "Subject: one\r\n\r\nbody\r\n");
  EXPECT_EQ(messages[1].bytes, "Subject: two\r\n\r\nbody\r\n");
}

TEST(MboxReader, AFileStartingWithAHeaderIsOneMessage) {
  auto messages = Split("Subject: eml\n\nFrom a@x Sat Apr 27 02:38:49 2019\nstill body\n");
  ASSERT_EQ(messages.size(), 1u);
  // A stream that opens with a header line is read as one message with an empty fromLine, so the
  // dated From line later in its body starts no new message.
  EXPECT_EQ(messages[0].fromLine, "");
  EXPECT_EQ(messages[0].bytes, "Subject: eml\n\nFrom a@x Sat Apr 27 02:38:49 2019\nstill body\n");
}

TEST(MboxReader, StrayDataBeforeTheFirstSeparatorIsPassedOver) {
  uint64_t stray = 0;
  // The explicit length of 7 keeps the leading NUL byte. All seven bytes count as stray whether or
  // not a message follows them, and empty input yields no message.
  std::string binary("\x00\x01\xFF\nxx\n", 7);
  auto messages = Split(binary + "From a@x Sat Apr 27 02:38:49 2019\nSubject: s\n", 1 << 20, &stray);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(stray, 7u);
  EXPECT_TRUE(Split(binary, 1 << 20, &stray).empty());
  EXPECT_EQ(stray, 7u);
  EXPECT_TRUE(Split("").empty());
}

TEST(MboxReader, AHugeLineIsCutAtTheLimitWithoutLosingTheNextMessage) {
  std::string huge(3u << 20, 'x');  // longer than the reader's line buffer
  auto messages = Split("From a@x Sat Apr 27 02:38:49 2019\nSubject: big\n\n" + huge +
                            "\nFrom a@x Sat Apr 27 02:38:50 2019\nSubject: next\n",
                        1 << 20);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].cut);
  EXPECT_LE(messages[0].bytes.size(), 1u << 20);
  // The size is the message's full length in the stream: 14 bytes of "Subject: big\n\n", then
  // 3145728 bytes of the huge line and 1 for its LF, which is 3145743. The stored bytes stay
  // within the 1 MiB limit.
  EXPECT_EQ(messages[0].size, 14 + huge.size() + 1);
  EXPECT_EQ(messages[1].bytes, "Subject: next\n");
}

TEST(MboxReader, ReadsGzipDirectlyAndReportsACutStream) {
  const std::string mbox =
      "From a@x Sat Apr 27 02:38:49 2019\nSubject: one\n\nx\n\n"
      "From a@x Sat Apr 27 02:38:50 2019\nSubject: two\n\ny\n";
  const std::string path =
      (std::filesystem::temp_directory_path() / "sorvane-mbox-test.txt.gz").string();
  gzFile gz = gzopen(path.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  // The file is gzip-compressed by zlib, and OpenFileSource reads it back as plain mbox text
  // without being told its format.
  gzwrite(gz, mbox.data(), static_cast<unsigned>(mbox.size()));
  gzclose(gz);

  std::string error;
  auto source = OpenFileSource(path, &error);
  ASSERT_NE(source, nullptr) << error;
  MboxReader reader(*source, 1 << 20);
  RawMessage m;
  std::vector<std::string> subjects;
  while (reader.Next(m)) subjects.push_back(m.bytes.substr(0, m.bytes.find('\n')));
  EXPECT_EQ(subjects, (std::vector<std::string>{"Subject: one", "Subject: two"}));
  EXPECT_EQ(source->error(), "");

  // The same file cut short: what came before the cut is read, and the cut is reported.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 12);
  source = OpenFileSource(path, &error);
  MboxReader cut(*source, 1 << 20);
  int count = 0;
  while (cut.Next(m)) ++count;
  EXPECT_GE(count, 1);
  EXPECT_NE(source->error(), "");
  std::filesystem::remove(path);
}

TEST(MboxReader, FromLinesWithoutADateSeparateAtTheStartAndAfterABlankLine) {
  const char* const kSeparators[] = {"From -", "From user@host", "From 1844093467816342566@xxx",
                                     "From MAILER-DAEMON  Mon, 1 Jun 2099", "From x@y Thu Jan  1 00:00:00 1970"};
  for (const char* from : kSeparators) {
    const std::string sep(from);
    // The second separator ends in CRLF, yet fromLine compares equal to SEP, so the line end is
    // not kept in fromLine.
    auto messages = Split(sep + "\nSubject: one\n\nbody\n\n" + sep + "\r\nSubject: two\n\nlast\n");
    ASSERT_EQ(messages.size(), 2u) << from;
    EXPECT_EQ(messages[0].fromLine, sep);
    EXPECT_EQ(messages[0].bytes, "Subject: one\n\nbody\n");
    EXPECT_EQ(messages[1].fromLine, sep);
    EXPECT_EQ(messages[1].bytes, "Subject: two\n\nlast\n");
  }
  // Without a blank line before it, or without a header line after it, such a line is text.
  auto messages = Split(
      "From -\nSubject: one\n\ntext\nFrom me\nSubject: not split\n\nFrom you\nto all\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].bytes, "Subject: one\n\ntext\nFrom me\nSubject: not split\n\nFrom you\nto all\n");
}

TEST(MboxReader, AByteOrderMarkAndBlankLinesMayComeFirst) {
  // The count starts at 1 so that reading 0 shows the reader wrote it. The BOM and the LF and CRLF
  // blank lines are not counted as stray.
  uint64_t stray = 1;
  auto mbox = Split("\xEF\xBB\xBF\n\r\n\nFrom -\nSubject: one\n\nx\n", 1 << 20, &stray);
  ASSERT_EQ(mbox.size(), 1u);
  EXPECT_EQ(mbox[0].fromLine, "From -");
  EXPECT_EQ(mbox[0].bytes, "Subject: one\n\nx\n");
  EXPECT_EQ(stray, 0u);
  // A space before the colon still makes a header line, and the leading BOM and blank line are
  // left out of the bytes.
  auto single = Split("\xEF\xBB\xBF\n\nSubject : eml\n\nbody\n");
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].bytes, "Subject : eml\n\nbody\n");
}

TEST(MboxReader, AHeaderLineLongerThanTheLineBufferStaysInItsMessage) {
  const std::string subject = "Subject: " + std::string(3u << 20, 's') + "\n";
  // The 8 MiB limit is above the 3 MiB subject line, so the line is kept whole and cut stays
  // false.
  auto messages = Split("From -\n" + subject + "\nbody\n\nFrom -\nSubject: next\n", 8u << 20);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].bytes, subject + "\nbody\n");
  EXPECT_FALSE(messages[0].cut);
}

TEST(MboxReader, FromLineNeedsADate) {
  // Each line is given with its LF or CRLF end. "From:" with a colon, a line with no date, and
  // lowercase "from" are all rejected.
  EXPECT_TRUE(IsFromLine("From MAILER-DAEMON Fri Jul  8 12:08:34 2011\n"));
  EXPECT_TRUE(IsFromLine("From - Sat Apr 27 02:38:49 2019\r\n"));
  EXPECT_FALSE(IsFromLine("From: a@x\n"));
  EXPECT_FALSE(IsFromLine("From here on, it works\n"));
  EXPECT_FALSE(IsFromLine("from a@x Sat Apr 27 02:38:49 2019\n"));
}

}  // namespace
}  // namespace sorvane::mail
