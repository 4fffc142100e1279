// Forums in UTF-8: the same mail imported into a UTF-8 forum keeps every character, and reads
// as the Windows-1252 forum does once its characters are narrowed; which encoding an import
// writes, and what Forums.ini records of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/forum_names.h"
#include "archive/index_line.h"
#include "base/utf8.h"
#include "mail/html_text.h"
#include "mail/importer.h"
#include "mail/windows1252.h"
#include "test_converter.h"
#include "test_files.h"

namespace sorvane::mail {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::Slurp;
using testing::Spill;

// A forum's messages as the index places them: the index line's texts and the message text.
struct Stored {
  std::string subject, author, text;
};

std::vector<Stored> StoredMessages(const fs::path& dir, int forum) {
  const std::string n = std::to_string(forum);
  const std::string data = Slurp(dir / ("FORUM" + n + ".DAT"));
  std::vector<Stored> out;
  for (const std::string& line : Lines(Slurp(dir / ("FORUM" + n + ".IDX")))) {
    const IndexEntry e = ParseIndexLine(line);
    out.push_back({std::string(e.subject), std::string(e.author),
                   data.substr(static_cast<size_t>(e.offset - 1), static_cast<size_t>(e.length))});
  }
  return out;
}

std::string As1252(std::string_view utf8) {
  std::string out;
  AppendUtf8As1252(utf8, out);
  return out;
}

class Utf8Import : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("sorvane-utf8-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  ImportReport Import(int forum, std::optional<ForumEncoding> encoding, const fs::path& source,
                      std::string name = "") {
    ImportOptions options;
    options.archive = root_.string();
    options.forum = forum;
    options.encoding = encoding;
    options.name = std::move(name);
    options.sources = {source.string()};
    return RunImport(options, *d_.converter, nullptr);
  }

  fs::path root_;
  testing::Decoding d_;
};

// One message of many scripts, in many charsets and in encoded words.
const char kManyScripts[] =
    "From x Mon Jan  1 00:00:00 2024\n"
    "From: =?UTF-8?B?0JrQuNGA0LjQu9C7?= <k@example.org>\n"
    "Subject: =?koi8-r?Q?=F0=D2=C9=D7=C5=D4?= =?UTF-8?Q?_=CE=91=CE=B8=CE=AE=CE=BD=CE=B1_=F0=9F=98=80?=\n"
    "Message-ID: <scripts@x>\n"
    "Date: Mon, 1 Jan 2024 10:00:00 +0000\n"
    "MIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=b\n"
    "\n"
    "--b\n"
    "Content-Type: text/plain; charset=utf-8\n"
    "Content-Transfer-Encoding: 8bit\n"
    "\n"
    "\xC5\x81\xC3\xB3\x64\xC5\xBA, \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\x89 e\xCC\x81 \xEF\xBC\xA1 "
    "\x01 \xE2\x80\xA6 \xEF\xBB\xBF!\n"
    "--b--\n"
    "\n"
    "From x Mon Jan  1 00:00:00 2024\n"
    "From: =?gb18030?B?1cXF9A==?= <z@example.org>\n"
    "Subject: gb18030\n"
    "Message-ID: <gb@x>\n"
    "Content-Type: text/plain; charset=gb18030\n"
    "Content-Transfer-Encoding: base64\n"
    "\n"
    "1cXF9A==\n";

TEST_F(Utf8Import, TheSameMailKeepsEveryCharacterInUtf8AndNarrowsInWindows1252) {
  Spill(root_ / "scripts.mbox", kManyScripts);
  ImportReport utf8 = Import(1, ForumEncoding::kUtf8, root_ / "scripts.mbox");
  ImportReport ansi = Import(2, ForumEncoding::kWindows1252, root_ / "scripts.mbox");
  ASSERT_EQ(utf8.imported, 2);
  ASSERT_EQ(ansi.imported, 2);
  EXPECT_EQ(utf8.encoding, ForumEncoding::kUtf8);
  EXPECT_EQ(ansi.encoding, ForumEncoding::kWindows1252);

  const Stored u = StoredMessages(root_, 1).at(0);
  const Stored a = StoredMessages(root_, 2).at(0);
  EXPECT_EQ(u.subject, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                       "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xF0\x9F\x98\x80");
  EXPECT_EQ(u.author, "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB");
  EXPECT_EQ(a.subject, "?????? ????? ?");
  EXPECT_EQ(a.author, "??????");
  // The body: Polish letters, CJK, an emoji, a decomposed accent and a fullwidth letter kept;
  // a control still "?", the byte order mark still dropped; the gb18030 part too.
  EXPECT_NE(u.text.find("\xC5\x81\xC3\xB3\x64\xC5\xBA, \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\x89 "
                        "e\xCC\x81 \xEF\xBC\xA1 ? \xE2\x80\xA6 !\n"),
            std::string::npos)
      << u.text;
  EXPECT_NE(a.text.find("L\xF3" "dz, ?? ? e A ? \x85 !\n"), std::string::npos) << a.text;
  const Stored gb = StoredMessages(root_, 1).at(1);
  EXPECT_EQ(gb.author, "\xE5\xBC\xA0\xE9\xB9\x8F");  // 张鹏, in name and body
  EXPECT_NE(gb.text.find("\n\xE5\xBC\xA0\xE9\xB9\x8F\n"), std::string::npos);
  EXPECT_EQ(StoredMessages(root_, 2).at(1).author, "??");
  EXPECT_TRUE(IsValidUtf8(u.text));

  // Every rule but the narrowing is shared: the UTF-8 forum narrowed is the other one.
  EXPECT_EQ(As1252(u.subject), a.subject);
  EXPECT_EQ(As1252(u.author), a.author);
  std::string narrowed = As1252(u.text);
  // The forum's name in the header line is each forum's own.
  EXPECT_EQ(narrowed.substr(narrowed.find('\n')), a.text.substr(a.text.find('\n')));
}

// Real list mail: Cyrillic (a name in an encoded word) and Chinese (a gb18030 name) kept in
// the UTF-8 forum; each message reads as the Windows-1252 forum's once narrowed.
TEST_F(Utf8Import, RealListMailReadsAlikeInBothEncodings) {
  const fs::path mbox = fs::path(SORVANE_MAIL_DATA) / "batman-700.mbox";
  ImportReport utf8 = Import(1, std::nullopt, mbox, "B.A.T.M.A.N.");
  ImportReport ansi = Import(2, ForumEncoding::kWindows1252, mbox, "B.A.T.M.A.N.");
  ASSERT_EQ(utf8.imported, ansi.imported);
  ASSERT_GT(utf8.imported, 600);
  const std::vector<Stored> u = StoredMessages(root_, 1), a = StoredMessages(root_, 2);
  ASSERT_EQ(u.size(), a.size());
  bool cyrillic = false, chinese = false;
  for (size_t i = 0; i < u.size(); ++i) {
    ASSERT_TRUE(IsValidUtf8(u[i].text)) << i;
    ASSERT_EQ(As1252(u[i].subject), a[i].subject) << i;
    ASSERT_EQ(As1252(u[i].author), a[i].author) << i;
    ASSERT_EQ(As1252(u[i].text), a[i].text) << i;
    cyrillic |= u[i].author == "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB "
                               "\xD0\x9B\xD1\x83\xD0\xBA\xD0\xBE\xD0\xBD\xD0\xB8\xD0\xBD";
    chinese |= u[i].author == "\xE5\xBC\xA0\xE9\xB9\x8F";
  }
  EXPECT_TRUE(cyrillic);
  EXPECT_TRUE(chinese);
}

TEST_F(Utf8Import, ANewForumIsUtf8AndAnExistingOneKeepsItsEncoding) {
  Spill(root_ / "one.mbox", "From x\nSubject: \xD0\xAF one\nMessage-ID: <1@x>\n\nbody\n");
  Spill(root_ / "two.mbox", "From x\nSubject: \xD0\xAF two\nMessage-ID: <2@x>\n\nbody\n");

  // New, nothing asked: UTF-8, recorded before the files, with the name in UTF-8 too.
  ImportReport r = Import(1, std::nullopt, root_ / "one.mbox", "\xD0\xAF list");
  EXPECT_EQ(r.encoding, ForumEncoding::kUtf8);
  EXPECT_EQ(ReadForumEncoding(root_.string(), 1), ForumEncoding::kUtf8);
  EXPECT_EQ(ReadForumNames(root_.string())[1], "\xD0\xAF list");
  // Appending without a choice, or with the same one, keeps it.
  EXPECT_EQ(Import(1, std::nullopt, root_ / "two.mbox").imported, 1);
  EXPECT_EQ(StoredMessages(root_, 1).at(1).subject, "\xD0\xAF two");

  // A forum that has files but no line is Windows-1252 (made by an older version).
  Spill(root_ / "FORUM2.IDX", "old\tauthor\tJanuary 01, 2000 10:00 AM\t0\t1\t1\n");
  Spill(root_ / "FORUM2.DAT", "x");
  r = Import(2, std::nullopt, root_ / "one.mbox", "\xD0\xAF list");
  EXPECT_EQ(r.encoding, ForumEncoding::kWindows1252);
  EXPECT_EQ(StoredMessages(root_, 2).at(1).subject, "? one");
  EXPECT_EQ(ReadForumNames(root_.string())[2], "? list");
  EXPECT_EQ(ParseForumEncodings(Slurp(root_ / "Forums.ini")).count(2), 0u);

  // Asking for the other encoding is refused, and nothing is written.
  const std::string before = Slurp(root_ / "FORUM2.IDX");
  r = Import(2, ForumEncoding::kUtf8, root_ / "two.mbox");
  EXPECT_EQ(r.imported, 0);
  EXPECT_EQ(r.fatal, "forum 2 holds windows-1252 text: messages cannot be added to it as UTF-8");
  EXPECT_EQ(Slurp(root_ / "FORUM2.IDX"), before);
  r = Import(1, ForumEncoding::kWindows1252, root_ / "two.mbox");
  EXPECT_EQ(r.fatal, "forum 1 holds UTF-8 text: messages cannot be added to it as windows-1252");

  // A new forum asked to be Windows-1252, where Forums.ini still marks a deleted UTF-8 one:
  // the line goes, and the old name is written again in Windows-1252.
  std::string error;
  ASSERT_TRUE(WriteForumEncoding(root_.string(), 3, ForumEncoding::kUtf8, &error));
  ASSERT_TRUE(WriteForumName(root_.string(), 3, "caf\xC3\xA9", &error));
  r = Import(3, ForumEncoding::kWindows1252, root_ / "one.mbox");
  EXPECT_EQ(r.encoding, ForumEncoding::kWindows1252);
  EXPECT_EQ(ReadForumEncoding(root_.string(), 3), ForumEncoding::kWindows1252);
  EXPECT_EQ(ReadForumNames(root_.string())[3], "caf\xE9");
}

TEST(Utf8Text, EntitiesAndUndeclaredBytesAreWrittenInTheForumsEncoding) {
  EXPECT_EQ(HtmlToText("<p>&#1046;&alpha; &mdash; &#x1F600;</p>", ForumEncoding::kUtf8),
            "\xD0\x96\xCE\xB1 \xE2\x80\x94 \xF0\x9F\x98\x80\n");
  EXPECT_EQ(HtmlToText("<p>&#1046;&alpha; &mdash;</p>"), "?? \x97\n");
  std::string out;
  // Bytes that are not UTF-8 are read as Windows-1252; an undefined byte has no character.
  AppendUndeclaredText("caf\xE9 \x80 \x81 \x01", ForumEncoding::kUtf8, out);
  EXPECT_EQ(out, "caf\xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD ?");
  out.clear();
  // Ill-formed UTF-8 inside declared UTF-8: U+FFFD per maximal subpart.
  AppendUtf8Text("a\xE2\x82 b\xC0", ForumEncoding::kUtf8, out);
  EXPECT_EQ(out, "a\xEF\xBF\xBD b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace sorvane::mail
