// The sources an import reads (Maildir, folders of message files, gzip mbox files, bad input)
// and the forum names file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "archive/forum_names.h"
#include "archive/index_line.h"
#include "mail/importer.h"
#include "test_converter.h"
#include "test_files.h"

namespace sorvane::mail {
namespace {

namespace fs = std::filesystem;
using testing::Slurp;
using testing::Spill;

// One field of every line of forum 1's index.
std::vector<std::string> IndexFields(const fs::path& dir, std::string_view IndexEntry::*field) {
  // Reads the whole index file and parses each line with ParseIndexLine; the member pointer picks
  // which field to keep, so the result is in the index's line order, which is the order the
  // messages were appended.
  std::vector<std::string> out;
  std::istringstream in(Slurp(dir / "FORUM1.IDX"));
  std::string line;
  while (std::getline(in, line)) out.emplace_back(ParseIndexLine(line).*field);
  return out;
}

// Both shortcuts return one entry per indexed message, so a test can compare the complete import
// order and not merely the set of messages.
std::vector<std::string> Subjects(const fs::path& dir) { return IndexFields(dir, &IndexEntry::subject); }
std::vector<std::string> IndexDates(const fs::path& dir) { return IndexFields(dir, &IndexEntry::date); }

// The Message-ID repeats the subject, so two calls with the same subject give the same message,
// and any two distinct subjects give distinct ids; there is no Date field, so the importer has to
// find a date elsewhere.
std::string Message(const std::string& subject) {
  return "Subject: " + subject + "\nMessage-ID: <" + subject + "@x>\n\nbody\n";
}

// Each test works in its own temporary directory, with an empty archive folder that the imports
// write into.
class Sources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Putting the test's name into the path keeps tests apart, and the remove_all first clears
    // whatever an earlier aborted run left behind.
    root_ = fs::temp_directory_path() /
            ("sorvane-sources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "archive");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Imports into forum 1 of the fixture's archive with no host (nullptr), so nothing reports
  // progress and nothing can cancel; the sources are read in the order given.
  ImportReport Import(const std::vector<fs::path>& sources) {
    ImportOptions options;
    options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
    options.archive = (root_ / "archive").string();
    options.forum = 1;
    for (const fs::path& s : sources) options.sources.push_back(s.string());
    return RunImport(options, *d_.converter, nullptr);
  }
  fs::path archive() const { return root_ / "archive"; }

  fs::path root_;
  testing::Decoding d_;
};

// Both cur and new are read, in one file-name order: the new file named 1500000003 comes after the
// two cur files, whatever folder it sits in.
TEST_F(Sources, MaildirCurAndNewInFileNameOrder) {
  Spill(root_ / "md/new/1500000003.M3.host", Message("third"));
  Spill(root_ / "md/cur/1500000001.M1.host:2,S", Message("first"));
  Spill(root_ / "md/cur/1500000002.M2.host:2,S", Message("second"));
  // Nothing in tmp is imported, which is why only 3 of the 4 files written count.
  Spill(root_ / "md/tmp/1500000000.M0.host", Message("in delivery"));
  ImportReport r = Import({root_ / "md"});
  EXPECT_EQ(r.imported, 3);
  EXPECT_EQ(Subjects(archive()), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(r.forumName, "md");  // no List-Id: the source's name
}

// The hidden file is passed over without counting as unreadable: 2 imported plus 1 unreadable
// makes 3 of the 4 files, and skipped lists only c.eml.
TEST_F(Sources, FolderOfMessageFilesSkipsHiddenFilesAndTakesAFromLine) {
  Spill(root_ / "msgs/b.eml", Message("b"));
  Spill(root_ / "msgs/a", "From x@y Sat Apr 27 02:38:49 2019\n" + Message("a"));
  Spill(root_ / "msgs/.hidden", Message("hidden"));
  // Has no header field, so it is counted as unreadable and reported with its path, not imported.
  Spill(root_ / "msgs/c.eml", "\x7F" "ELF binary\x01\x02\n");
  ImportReport r = Import({root_ / "msgs"});
  EXPECT_EQ(r.imported, 2);
  EXPECT_EQ(r.unreadable, 1);
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_NE(r.skipped[0].where.find("c.eml"), std::string::npos);
  EXPECT_EQ(r.skipped[0].reason, "not a mail message (no header fields)");
  // "a" comes before "b.eml" although it was written after it, so a folder is read in file-name
  // order.
  EXPECT_EQ(Subjects(archive()), (std::vector<std::string>{"a", "b"}));
  // Message has no Date, so the leading "From " line supplies the date; the 02:38:49 there becomes
  // 02:38 AM because the index shows minutes only.
  EXPECT_NE(Slurp(archive() / "FORUM1.IDX").find("April 27, 2019 02:38 AM"), std::string::npos);
}

// A list's monthly archives downloaded into one folder: each file is an mbox, gzip-compressed
// or not, beside files of one message each.
TEST_F(Sources, AFolderOfMonthlyArchivesReadsEachAsAnMbox) {
  // These two messages go only into the gzip file below, so the May archive is read through
  // decompression.
  const std::string may = "From a@x Sat May 04 02:38:49 2019\n" + Message("may 1") +
                          "\nFrom a@x Sat May 11 02:38:50 2019\n" + Message("may 2");
  Spill(root_ / "months/2019-June.txt", "From a@x Sat Jun 01 02:38:49 2019\n" + Message("june 1") +
                                            "\nFrom a@x Sat Jun 08 02:38:49 2019\n" +
                                            Message("june 2"));
  // Opening with "wb" writes a gzip file; the ASSERT stops the test if the file cannot be created,
  // since gzwrite would then get a null handle.
  gzFile gz = gzopen((root_ / "months/2019-May.txt.gz").string().c_str(), "wb");
  ASSERT_TRUE(gz);
  gzwrite(gz, may.data(), static_cast<unsigned>(may.size()));
  gzclose(gz);
  Spill(root_ / "months/single.eml", Message("single"));
  ImportReport r = Import({root_ / "months"});
  // 2 June messages, 2 May messages and 1 single message make 5.
  EXPECT_EQ(r.imported, 5);
  // "2019-June.txt" sorts before "2019-May.txt.gz" because J comes before M, so the files are
  // taken by name, whatever their compression.
  EXPECT_EQ(Subjects(archive()),
            (std::vector<std::string>{"june 1", "june 2", "may 1", "may 2", "single"}));
}

// Sets a file's modification time to a Unix time.
void Touch(const fs::path& p, int64_t unixSeconds) {
  // file_time_type's clock and system_clock need not share an epoch, so the target is reached as
  // an offset from now on each clock; the two now() calls drift by microseconds, which the
  // minute-level dates never show.
  auto target = std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds));
  fs::last_write_time(p, fs::file_time_type::clock::now() +
                             std::chrono::duration_cast<fs::file_time_type::duration>(
                                 target - std::chrono::system_clock::now()));
}

// Byte order mark and blank lines before the first "From " line, and a bare "From -" with no date,
// still split the file into two messages.
TEST_F(Sources, AFolderFileWithAByteOrderMarkBeforeItsFromLineIsAnMbox) {
  Spill(root_ / "months/2019-June.txt", "\xEF\xBB\xBF\n\nFrom a@x Sat Jun 01 02:38:49 2019\n" +
                                            Message("june 1") + "\nFrom -\n" + Message("june 2"));
  ImportReport r = Import({root_ / "months"});
  EXPECT_EQ(Subjects(archive()), (std::vector<std::string>{"june 1", "june 2"}));
}

// Each undated message takes its date from its source: the Maildir name's leading Unix time, the
// file's modification time, or the mbox "From " line. A 1970 placeholder counts only when nothing
// else is known.
TEST_F(Sources, MessagesWithoutDateTakeTheDateTheirSourceKnows) {
  // No Date: 1560000000 from the file name gives June 08, 2019 01:20 PM, the first expected date.
  Spill(root_ / "md/cur/1560000000.M1P1.host:2,S", Message("delivered"));
  Spill(root_ / "md/cur/1560000100.M2P1.host:2,S",
        "Date: Sun, 9 Jun 2019 10:00:00 +0000\n" + Message("own date"));
  Spill(root_ / "files/a.eml", Message("modified"));
  Spill(root_ / "files/b.eml", "From -\n" + Message("dateless From line"));
  Spill(root_ / "files/c.eml", "\xEF\xBB\xBF\n" + Message("byte order mark"));
  // Its 1970 placeholder is passed over for the modification time, so it gets March 04, 2018 like
  // a.eml to c.eml.
  Spill(root_ / "files/d.eml", "From x@y Thu Jan  1 00:00:00 1970\n" + Message("placeholder"));
  // All four files get the same time, 1520139960, which the index shows as March 04, 2018 05:06
  // AM.
  for (const char* f : {"a.eml", "b.eml", "c.eml", "d.eml"}) Touch(root_ / "files" / f, 1520139960);
  Spill(root_ / "list.mbox", "From x@y Thu Jan  1 00:00:00 1970\n" + Message("nothing") +
                                 "\nFrom x@y Sat Apr 27 02:38:49 2019\n" + Message("from line"));
  // A message file named as a source is one message, "From " lines and all.
  Spill(root_ / "one.eml", "From x@y Sat Apr 27 02:38:49 2019\n" + Message("one file") +
                               "\nFrom x@y Sat Apr 27 02:38:50 2019\nSubject: still the body\n");
  // 2 Maildir messages + 4 files + 2 in list.mbox + 1 in one.eml = 9, indexed in the order the
  // sources are named.
  ImportReport r = Import({root_ / "md", root_ / "files", root_ / "list.mbox", root_ / "one.eml"});
  EXPECT_EQ(r.imported, 9);
  EXPECT_EQ(IndexDates(archive()),
            (std::vector<std::string>{"June 08, 2019 01:20 PM", "June 09, 2019 10:00 AM",
                                      "March 04, 2018 05:06 AM", "March 04, 2018 05:06 AM",
                                      "March 04, 2018 05:06 AM", "March 04, 2018 05:06 AM",
                                      "January 01, 1970 12:00 AM", "April 27, 2019 02:38 AM",
                                      "April 27, 2019 02:38 AM"}));
  // The second "From " line of one.eml stays in the body as text rather than starting a tenth
  // message.
  EXPECT_NE(Slurp(archive() / "FORUM1.DAT").find("body\n\nFrom x@y Sat Apr 27 02:38:50 2019\n"),
            std::string::npos);
  ASSERT_EQ(r.undated.size(), 1u);
  // Only the list.mbox message with nothing but the placeholder stays undated; it is still
  // imported under January 01, 1970. Its location counts messages from 1 and gives the byte where
  // the message starts.
  EXPECT_EQ(r.undated[0].where, (root_ / "list.mbox").string() + ", message 1 (byte 0)");
  EXPECT_EQ(r.undated[0].reason, "nothing");
}

// Each wrapper's From names the list and it has no Date; author and date come from the
// message/rfc822 part inside.
TEST_F(Sources, ADmarcWrappedListTakesThePostsAuthorsAndDates) {
  // As many archive exports write it: placeholder "From " dates, wrappers without Date.
  std::string mbox;
  // who[0] picks the inner address: jane for "Jane Doe", john for "Doe, John".
  for (const char* who : {"Jane Doe", "Doe, John"}) {
    mbox += std::string("From tuners@lists.example.org Thu Jan  1 00:00:00 1970\n") +
            "From: \"" + who + " via Tuners\" <tuners@lists.example.org>\n"
            "Subject: post of " + who + "\nMessage-ID: <" + who + "@w>\n"
            "Content-Type: multipart/mixed; boundary=\"=w=\"\n\n"
            "--=w=\nContent-Type: text/plain\n\nwrapped\n"
            "--=w=\nContent-Type: message/rfc822\n\n"
            "From: \"" + who + "\" <" + (who[0] == 'J' ? "jane" : "john") + "@example.org>\n"
            "Date: Sat, 1 Jun 2019 10:00:00 +0000\n\nThe post.\n--=w=--\n\n";
  }
  Spill(root_ / "tuners.mbox", mbox);
  ImportReport r = Import({root_ / "tuners.mbox"});
  EXPECT_EQ(r.imported, 2);
  // No message is undated, because the inner Date replaces the 1970 placeholder of each "From "
  // line.
  EXPECT_TRUE(r.undated.empty());
  EXPECT_EQ(IndexDates(archive()),
            (std::vector<std::string>{"June 01, 2019 10:00 AM", "June 01, 2019 10:00 AM"}));
  const std::string data = Slurp(archive() / "FORUM1.DAT");
  EXPECT_NE(data.find("From:    Jane Doe, jane@example.org\n"), std::string::npos);
  // A name with a comma is quoted in the data file's From line but stands bare, between tabs, in
  // the index line (next check).
  EXPECT_NE(data.find("From:    \"Doe, John\", john@example.org\n"), std::string::npos);
  // The post carried inside comes first, and the wrapper's own text follows it after a blank line.
  EXPECT_NE(data.find("\nThe post.\n\nwrapped\n"), std::string::npos);
  EXPECT_NE(Slurp(archive() / "FORUM1.IDX").find("\tDoe, John\t"), std::string::npos);
}

// Labels are counted case-insensitively and reported in lower case, each with the number of
// messages using it and the first message where it appeared.
TEST_F(Sources, UnknownCharsetsAreCountedWithTheirFirstMessage) {
  auto msg = [](const std::string& id, const std::string& charset) {
    return "From -\nSubject: =?x-venus?q?v?=\nMessage-ID: <" + id +
           ">\nContent-Type: text/plain; charset=" + charset + "\n\ntext\n\n";
  };
  // x-venus is in every subject (3 messages); x-mars and X-Mars are one label found in messages 1
  // and 3, so 2.
  Spill(root_ / "odd.mbox", msg("1@x", "x-mars") + msg("2@x", "utf-8") + msg("3@x", "X-Mars"));
  ImportReport r = Import({root_ / "odd.mbox"});
  EXPECT_EQ(r.imported, 3);
  ASSERT_EQ(r.unknownCharsets.size(), 2u);
  // x-venus is listed before x-mars: in message 1 the Subject is read before the body's charset.
  EXPECT_EQ(r.unknownCharsets[0].label, "x-venus");
  EXPECT_EQ(r.unknownCharsets[0].messages, 3);
  EXPECT_EQ(r.unknownCharsets[1].label, "x-mars");
  EXPECT_EQ(r.unknownCharsets[1].messages, 2);
  EXPECT_EQ(r.unknownCharsets[1].first, (root_ / "odd.mbox").string() + ", message 1 (byte 0)");
}

// Sources are reported in the order given: the missing file fails to open and notes.txt has
// neither a "From " line nor a header, yet the gzip mbox still imports.
TEST_F(Sources, GzipMboxAndBadSourcesTogether) {
  const std::string mbox = "From a@x Sat Apr 27 02:38:49 2019\n" + Message("zipped") +
                           "\nFrom a@x Sat Apr 27 02:38:50 2019\n" + Message("zipped too");
  fs::path gzPath = root_ / "2019-May.txt.gz";
  // Unlike the earlier test, gzopen's result is not checked here.
  gzFile gz = gzopen(gzPath.string().c_str(), "wb");
  gzwrite(gz, mbox.data(), static_cast<unsigned>(mbox.size()));
  gzclose(gz);
  Spill(root_ / "notes.txt", "no mail here\njust text\n");
  ImportReport r = Import({root_ / "missing.mbox", root_ / "notes.txt", gzPath});
  EXPECT_EQ(r.imported, 2);
  // Only notes.txt counts as unreadable; the missing file appears in skipped (2 entries) but not
  // in this count.
  EXPECT_EQ(r.unreadable, 1);
  EXPECT_EQ(r.forumName, "2019-May");  // no List-Id: the name of the first message's source
  ASSERT_EQ(r.skipped.size(), 2u);
  EXPECT_NE(r.skipped[0].reason.find("cannot open"), std::string::npos);
  EXPECT_EQ(r.skipped[1].reason, "not an mbox file (no \"From \" line, no header)");
  // Two messages were read, so the bad sources do not make this an empty run.
  EXPECT_FALSE(r.NothingRead());
}

// Pictures and archives may hold lines that look like mail (a zip stores an mbox as it is):
// a NUL byte among the first bytes marks them, and nothing of them is imported. A run that
// found no mail writes nothing, not even the forum name it was given.
TEST_F(Sources, BinaryFilesAreUnreadableAndWriteNothing) {
  const std::string mail = "From a@x Sat Apr 27 02:38:49 2019\n" + Message("inside");
  // The length is given because the literal holds NUL bytes; without it the std::string would end
  // at the first NUL and the mail after it would not follow.
  Spill(root_ / "picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n", 17) + mail);
  Spill(root_ / "mail.zip", std::string("PK\x03\x04\x0A\0\0\0\0\0", 10) + "\n" + mail);
  Spill(root_ / "msgs/photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
  ImportOptions options;
  options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
  options.archive = archive().string();
  options.forum = 1;
  options.name = "Given name";
  // Two single files plus a folder whose only file is binary: three unreadable sources.
  for (const char* s : {"picture.png", "mail.zip", "msgs"}) options.sources.push_back((root_ / s).string());
  ImportReport r = RunImport(options, *d_.converter, nullptr);
  // A run that reads no mail is not a fatal error; it reports the sources and leaves the archive
  // empty.
  EXPECT_EQ(r.fatal, "");
  EXPECT_EQ(r.imported, 0);
  EXPECT_EQ(r.unreadable, 3);
  ASSERT_EQ(r.skipped.size(), 3u);
  for (const ImportIssue& issue : r.skipped)
    EXPECT_EQ(issue.reason, "not mail (binary data, such as a picture or an archive)") << issue.where;
  EXPECT_TRUE(r.NothingRead());
  EXPECT_TRUE(fs::is_empty(archive()));
}

// Records what an import tells its host, and cancels once it has seen a number of messages.
class RecordingHost : public ImportHost {
 public:
  // The default of -1 means the host never cancels.
  explicit RecordingHost(int64_t cancelAfter = -1) : cancelAfter_(cancelAfter) {}
  // Each report must not go backwards in messages or file bytes done, and done must never pass the
  // total; the sources set collects every source named in a report.
  void ShowProgress(const ImportProgress& p) override {
    EXPECT_GE(p.messages, last.messages);
    EXPECT_GE(p.fileBytesDone, last.fileBytesDone);
    EXPECT_LE(p.fileBytesDone, p.fileBytesTotal);
    last = p;
    sources.insert(p.source);
  }
  // Answers from the last report, so cancelling happens only after ShowProgress has shown at least
  // cancelAfter_ messages.
  bool Cancelled() override { return cancelAfter_ >= 0 && last.messages >= cancelAfter_; }

  ImportProgress last;
  std::set<std::string> sources;

 private:
  int64_t cancelAfter_;
};

// Messages m<first> to m<first+count-1>, each with a List-Id whose phrase is "Numbers" and a
// distinct Message-ID.
std::string NumberedMbox(int first, int count) {
  std::string mbox;
  for (int i = first; i < first + count; ++i) {
    mbox += "From a@x Sat Apr 27 02:38:49 2019\nList-Id: Numbers <numbers.example.org>\n" +
            Message("m" + std::to_string(i)) + "\n";
  }
  return mbox;
}

TEST_F(Sources, ProgressCoversEveryFileOfEverySource) {
  Spill(root_ / "a.mbox", NumberedMbox(0, 30));
  Spill(root_ / "md/cur/1", Message("one"));
  Spill(root_ / "md/new/2", Message("two"));
  RecordingHost host;
  ImportOptions options;
  options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
  options.archive = archive().string();
  options.forum = 1;
  options.sources = {(root_ / "a.mbox").string(), (root_ / "md").string()};
  ImportReport r = RunImport(options, *d_.converter, &host);
  // 30 from the mbox and 2 from the Maildir.
  EXPECT_EQ(r.imported, 32);
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(host.last.messages, 32);
  EXPECT_EQ(host.last.bytes, r.bytesRead);
  // "two" is as long as "one", so the two Maildir files together weigh 2 * Message("one").size();
  // the total is over every file of every source.
  EXPECT_EQ(host.last.fileBytesTotal, fs::file_size(root_ / "a.mbox") + 2 * Message("one").size());
  EXPECT_EQ(host.last.fileBytesDone, host.last.fileBytesTotal);
  EXPECT_TRUE(host.last.indexing);  // told last: the search index follows the new messages
  EXPECT_EQ(host.sources, (std::set<std::string>{options.sources[0], options.sources[1]}));
}

// A cancelled run keeps what it appended, whole, and the same import again completes it
// without a duplicate, as after a run that was killed.
TEST_F(Sources, ACancelledImportIsCompletedByASecondOne) {
  // 1500 messages, so cancelling at 700 stops well before the end.
  Spill(root_ / "big.mbox", NumberedMbox(0, 1500));
  ImportOptions options;
  options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
  options.archive = archive().string();
  options.forum = 1;
  options.sources = {(root_ / "big.mbox").string()};
  // Cancels once a report shows 700 messages.
  RecordingHost cancelling(700);
  ImportReport first = RunImport(options, *d_.converter, &cancelling);
  EXPECT_TRUE(first.cancelled);
  EXPECT_EQ(first.imported, 700);  // the message under way when the cancel came is left
  EXPECT_EQ(first.fatal, "");
  // The summary for forum 1 tells the user the run stopped early.
  EXPECT_NE(ImportSummary(1, first).find("Stopped before the end"), std::string::npos);
  std::vector<std::string> subjects = Subjects(archive());
  ASSERT_EQ(subjects.size(), 700u);
  // The kept messages are the first 700 in order, m0 to m699, with none missing.
  EXPECT_EQ(subjects.back(), "m699");

  // Same options, no host: the 700 Message-IDs already in the archive count as duplicates, and
  // only m700 to m1499 (800) are appended.
  ImportReport second = RunImport(options, *d_.converter, nullptr);
  EXPECT_FALSE(second.cancelled);
  EXPECT_EQ(second.imported, 800);
  EXPECT_EQ(second.duplicates, 700);
  subjects = Subjects(archive());
  ASSERT_EQ(subjects.size(), 1500u);
  // After both runs the index holds each message once, in mbox order.
  for (int i = 0; i < 1500; ++i) EXPECT_EQ(subjects[static_cast<size_t>(i)], "m" + std::to_string(i));
}

// The first readable mail decides: its List-Id phrase if it has one, else the name of its source;
// with no mail at all the result is empty.
TEST_F(Sources, ProposedNameIsTheFirstMailsListElseItsSource) {
  Spill(root_ / "empty.mbox", "");
  Spill(root_ / "photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
  Spill(root_ / "list.mbox", NumberedMbox(0, 3));
  Spill(root_ / "eml/b.eml", Message("no list"));
  struct Case {
    std::vector<std::string> sources;
    std::string name;
  } cases[] = {
      {{"empty.mbox", "photo.jpg", "list.mbox"}, "Numbers"},
      {{"eml", "list.mbox"}, "eml"},
      {{"photo.jpg", "nowhere.mbox"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> paths;
    for (const std::string& s : c.sources) paths.push_back((root_ / s).string());
    EXPECT_EQ(ProposedForumName(paths, *d_.converter), c.name) << c.sources[0];
  }
  // Proposing a name only reads; it writes nothing to the archive.
  EXPECT_TRUE(fs::is_empty(archive()));
}

TEST_F(Sources, NothingReadWhenNoSourceHoldsAMessage) {
  Spill(root_ / "empty.mbox", "");
  // An empty file and a path that does not exist each add one skipped entry, and neither yields a
  // message.
  ImportReport r = Import({root_ / "empty.mbox", root_ / "nowhere"});
  EXPECT_TRUE(r.NothingRead());
  EXPECT_EQ(r.skipped.size(), 2u);
}

// Drops the directory, a trailing slash, and both ".txt" and ".gz" of a compressed archive.
TEST(NameFromSource, DropsMailFileExtensions) {
  EXPECT_EQ(NameFromSource("/a/2019-May.txt.gz"), "2019-May");
  EXPECT_EQ(NameFromSource("lists/usrp.mbox"), "usrp");
  EXPECT_EQ(NameFromSource("/mail/Maildir/"), "Maildir");
}

// Only the [Forums] section is changed, section names match regardless of case, and the output
// always uses CR LF line ends.
TEST(ForumNames, SetsOneLineAndKeepsTheRest) {
  const std::string ini = "; names\r\n[Other]\r\n1=not this\r\n[Forums]\r\n1=One\r\n2=Two\r\n";
  // Replaces the value of key 2 in [Forums] and leaves key 1 of [Other] alone.
  EXPECT_EQ(WithForumName(ini, 2, "Zwei"),
            "; names\r\n[Other]\r\n1=not this\r\n[Forums]\r\n1=One\r\n2=Zwei\r\n");
  // A new key goes at the end of the [Forums] section.
  EXPECT_EQ(WithForumName(ini, 7, "Seven"),
            "; names\r\n[Other]\r\n1=not this\r\n[Forums]\r\n1=One\r\n2=Two\r\n7=Seven\r\n");
  // With no [Forums] section one is added at the end, and the LF line ends become CR LF.
  EXPECT_EQ(WithForumName("[A]\nx=1\n", 3, "T"), "[A]\r\nx=1\r\n[Forums]\r\n3=T\r\n");
  EXPECT_EQ(WithForumName("", 3, "T"), "[Forums]\r\n3=T\r\n");
  // "[forums]" matches, and key 4 is inserted before the next section [B], not at the end of the
  // file.
  EXPECT_EQ(WithForumName("[forums]\n3=a\n[B]\ny=2\n", 4, "d"),
            "[forums]\r\n3=a\r\n4=d\r\n[B]\r\ny=2\r\n");

  // Keys of [More] are not names, so only 1 and 2 are kept.
  auto names = ParseForumNames(ini + "[More]\n3=no\n");
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], "One");
  EXPECT_EQ(names[2], "Two");
  // Keys 0 and 16 and a non-numeric key are all dropped.
  EXPECT_TRUE(ParseForumNames("[Forums]\n0=zero\n16=big\nx=y\n").empty());
}

TEST(ForumNames, EncodingLinesMarkUtf8ForumsOnly) {
  // Only forum 1 comes out: 2 and 3 are not UTF-8, and key 16 is dropped as in the names test, so
  // only UTF-8 forums are listed.
  const std::string ini = "[Forums]\r\n1=One\r\n[Encoding]\r\n1=utf8\r\n2=windows-1252\r\n"
                          "3=koi8-r\r\n16=UTF-8\r\n";
  const auto encodings = ParseForumEncodings(ini);
  ASSERT_EQ(encodings.size(), 1u);
  EXPECT_EQ(encodings.at(1), ForumEncoding::kUtf8);

  // Setting UTF-8 adds a line; setting Windows-1252 removes it, leaving what older versions
  // wrote.
  const std::string utf8 = WithForumEncoding("[Forums]\r\n4=Four\r\n", 4, ForumEncoding::kUtf8);
  EXPECT_EQ(utf8, "[Forums]\r\n4=Four\r\n[Encoding]\r\n4=UTF-8\r\n");
  // Removing the only line leaves an empty [Encoding] header.
  EXPECT_EQ(WithForumEncoding(utf8, 4, ForumEncoding::kWindows1252),
            "[Forums]\r\n4=Four\r\n[Encoding]\r\n");

  struct Case {
    const char* name;
    bool known;
    ForumEncoding encoding;
  };
  // Both spellings of each known encoding are accepted regardless of case; latin1 and the empty
  // name are unknown.
  const Case names[] = {{"UTF-8", true, ForumEncoding::kUtf8},
                        {"utf8", true, ForumEncoding::kUtf8},
                        {"Windows-1252", true, ForumEncoding::kWindows1252},
                        {"CP1252", true, ForumEncoding::kWindows1252},
                        {"latin1", false, ForumEncoding::kWindows1252},
                        {"", false, ForumEncoding::kWindows1252}};
  for (const Case& c : names) {
    ForumEncoding got = ForumEncoding::kWindows1252;
    EXPECT_EQ(ParseForumEncodingName(c.name, &got), c.known) << c.name;
    // For an unknown name only the false result is checked, not what got holds.
    if (c.known) {
      EXPECT_EQ(got, c.encoding) << c.name;
    }
  }
}

}  // namespace
}  // namespace sorvane::mail
