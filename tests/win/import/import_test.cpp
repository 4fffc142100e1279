// The charset converter of Windows and an import through the core under Windows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "charset_cases.h"
#include "mail/importer.h"
#include "test_converter.h"

namespace sorvane::mail {
namespace {

namespace fs = std::filesystem;

TEST(WindowsCharsets, GiveTheSameBytesAsTheNativeConverter) {
  testing::Decoding d;
  // Each case in the shared table must decode to exactly its expected bytes.
  for (const testing::CharsetCase& c : testing::kCharsetCases) {
    std::string out;
    d.decoder.Append(c.charset, c.input, out);
    EXPECT_EQ(out, c.expected) << c.charset << ": " << c.input;
  }
}

TEST(WindowsCharsets, ReadEveryBytePairOfTheDoubleByteCharsetsAsIconvDoes) {
  testing::Decoding d;
  // All byte pairs go in as one input, and the output is checked through its FNV-1a digest instead
  // of in full.
  const std::string pairs = testing::AllBytePairs();
  for (const testing::PairsDigest& c : testing::kAllPairsDigests) {
    std::string out;
    d.decoder.Append(c.charset, pairs, out);
    EXPECT_EQ(testing::Fnv1a(out), c.digest) << c.charset;
  }
}

TEST(WindowsCharsets, UnknownCharsetIsReported) {
  testing::Decoding d;
  std::string out;
  // An unknown charset makes Append return false and copy the input bytes through unchanged.
  EXPECT_FALSE(d.decoder.Append("x-no-such-charset", "abc", out));
  EXPECT_EQ(out, "abc");
}

// Reads the whole file in binary mode, so line ends are compared as written.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowsImport, WritesTheForumFilesAsNatively) {
  const fs::path dir = fs::temp_directory_path() / "sorvane-win-import";
  // Leftovers from an earlier run are removed first so they cannot change the counts.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream mbox(dir / "list.mbox", std::ios::binary);
    // The second message repeats the first one's Message-ID, so it is counted as a duplicate and
    // not written.
    mbox << "From a@x Sat Apr 27 02:38:49 2019\r\n"
            "From: =?koi8-r?b?8NLJ1w==?= <p@x.ru>\r\n"
            "Subject: =?iso-8859-2?q?=A3=F3d=BC?=\r\n"
            "Date: Sat, 27 Apr 2019 04:38:49 +0200\r\n"
            "Message-ID: <w1@x>\r\n"
            "Content-Type: text/plain; charset=windows-1250\r\n\r\n"
            "\x8A\x9A \xE8\r\n\r\n"
            "From a@x Sat Apr 27 02:38:50 2019\r\n"
            "Subject: again\r\n"
            "Message-ID: <w1@x>\r\n\r\nduplicate\r\n";
  }
  ImportOptions options;
  options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
  options.archive = dir.string();
  // Forum 2 gives the FORUM2.* file names and the "2=" entry in Forums.ini.
  options.forum = 2;
  options.name = "Win list";
  options.sources = {(dir / "list.mbox").string()};
  testing::Decoding d;
  ImportReport r = RunImport(options, *d.converter, nullptr);
  EXPECT_EQ(r.fatal, "");
  EXPECT_EQ(r.imported, 1);
  EXPECT_EQ(r.duplicates, 1);
  // CR LF in the source becomes LF in the record, and the body's trailing empty line is dropped.
  const std::string text =
      "Forum:   Win list\n"
      "Msg-No:  0\n"
      "Subject: L\xF3" "dz\n"
      "From:    ????, p@x.ru\n"
      "Date:    April 27, 2019 02:38 AM\n"
      "\n"
      "\x8A\x9A c\n";
  EXPECT_EQ(Slurp(dir / "FORUM2.DAT"), text);
  EXPECT_EQ(Slurp(dir / "FORUM2.IDX"),
            "L\xF3" "dz\t????\tApril 27, 2019 02:38 AM\t0\t1\t" + std::to_string(text.size()) + "\n");
  EXPECT_EQ(Slurp(dir / "FORUM2.IDS"), "0\tw1@x\n");
  EXPECT_EQ(Slurp(dir / "FORUM2.REF"), "0\tw1@x\t\t\n");
  // Forums.ini keeps CR LF, unlike the forum files.
  EXPECT_EQ(Slurp(dir / "Forums.ini"), "[Forums]\r\n2=Win list\r\n");
  fs::remove_all(dir);
}

TEST(WindowsImport, DatesMessagesByTheirFilesAsNatively) {
  const fs::path dir = fs::temp_directory_path() / "sorvane-win-import-dates";
  fs::remove_all(dir);
  fs::create_directories(dir / "md" / "cur");
  fs::create_directories(dir / "files");
  // Neither message has a Date header: one comes from a maildir file in cur, the other from a
  // plain file with a set modification time; undated stays empty, so both get a date from their
  // files.
  std::ofstream(dir / "md" / "cur" / "1560000000.M1P1.host,S=9", std::ios::binary)
      << "Subject: delivered\r\n\r\nx\r\n";
  std::ofstream(dir / "files" / "a.eml", std::ios::binary) << "From -\r\nSubject: modified\r\n\r\nx\r\n";
  auto target = std::chrono::system_clock::time_point(std::chrono::seconds(1520139960));
  // The target time is moved onto the file clock by adding its distance from system_clock's now to
  // the file clock's now, because the two clocks need not share an epoch.
  fs::last_write_time(dir / "files" / "a.eml",
                      fs::file_time_type::clock::now() +
                          std::chrono::duration_cast<fs::file_time_type::duration>(
                              target - std::chrono::system_clock::now()));
  ImportOptions options;
  options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
  options.archive = dir.string();
  options.forum = 3;
  options.sources = {(dir / "md").string(), (dir / "files").string()};
  testing::Decoding d;
  ImportReport r = RunImport(options, *d.converter, nullptr);
  EXPECT_EQ(r.imported, 2);
  EXPECT_TRUE(r.undated.empty());
  const std::string index = Slurp(dir / "FORUM3.IDX");
  // An index row holds the subject, an empty sender field and then the date.
  EXPECT_NE(index.find("delivered\t\tJune 08, 2019 01:20 PM"), std::string::npos) << index;
  EXPECT_NE(index.find("modified\t\tMarch 04, 2018 05:06 AM"), std::string::npos) << index;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sorvane::mail
