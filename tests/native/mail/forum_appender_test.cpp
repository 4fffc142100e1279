// Appending to a forum: the files written, re-runs, and imports interrupted at any point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/decimal_text.h"
#include "archive/forum_names.h"
#include "archive/index_line.h"
#include "archive/message_refs.h"
#include "archive/threads.h"
#include "mail/forum_appender.h"
#include "mail/importer.h"
#include "search/query_match.h"
#include "search/trigram_index.h"
#include "test_converter.h"
#include "test_files.h"

namespace sorvane::mail {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::Slurp;
using testing::Spill;

const std::string kFixture = std::string(SORVANE_MAIL_DATA) + "/five.mbox";

// What the program shows of a forum: each index line with the text it points to.
struct Listed {
  std::string line;  // subject, author, date, number (offset and length vary)
  std::string text;
  bool operator==(const Listed& o) const { return line == o.line && text == o.text; }
};

std::vector<Listed> ListForum(const fs::path& dir) {
  std::string data = Slurp(dir / "FORUM3.DAT");
  std::vector<Listed> out;
  for (const std::string& line : Lines(Slurp(dir / "FORUM3.IDX"))) {
    const IndexEntry entry = ParseIndexLine(line);
    const int64_t offset = entry.offset;
    const int64_t length = entry.length;
    EXPECT_LE(offset - 1 + length, static_cast<int64_t>(data.size())) << line;
    std::string key = std::string(entry.subject) + "|" + std::string(entry.author) + "|" +
                      std::string(entry.date) + "|" + std::to_string(entry.number);
    out.push_back({key, data.substr(static_cast<size_t>(offset - 1), static_cast<size_t>(length))});
  }
  return out;
}

class ForumImport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sorvane-import-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ImportReport Import(const std::vector<std::string>& sources, std::string name = "") {
    ImportOptions options;
    options.encoding = sorvane::ForumEncoding::kWindows1252;  // the texts below are compared as such
    options.archive = dir_.string();
    options.forum = 3;
    options.name = std::move(name);
    options.sources = sources;
    return RunImport(options, *d_.converter, nullptr);
  }

  fs::path dir_;
  testing::Decoding d_;
};

TEST_F(ForumImport, WritesIndexDataAndKeysAndSkipsDuplicates) {
  ImportReport r = Import({kFixture});
  EXPECT_EQ(r.fatal, "");
  EXPECT_EQ(r.imported, 4);
  EXPECT_EQ(r.duplicates, 1);  // <1@example.org> a second time
  EXPECT_EQ(r.forumName, "Test list");
  EXPECT_EQ(ReadForumNames(dir_.string())[3], "Test list");

  std::vector<std::string> index = Lines(Slurp(dir_ / "FORUM3.IDX"));
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[0], "First post\tAnn Lee\tJanuary 06, 2020 09:15 AM\t0\t1\t158");
  EXPECT_EQ(index[2].substr(0, index[2].find("\t2\t")),
            "No id, no date\tcarl@example.org\tJanuary 08, 2020 12:30 PM");  // From line's date
  EXPECT_EQ(ParseIndexLine(index[3]).subject, "Last one");  // the TAB became a blank
  EXPECT_EQ(ParseIndexLine(index[3]).date, "January 10, 2020 09:45 PM");

  std::vector<Listed> listed = ListForum(dir_);
  EXPECT_EQ(listed[0].text,
            "Forum:   Test list\n"
            "Msg-No:  0\n"
            "Subject: First post\n"
            "From:    Ann Lee, ann@example.org\n"
            "Date:    January 06, 2020 09:15 AM\n"
            "\n"
            "Hello list.\n"
            "From the archive: quoted.\n");
  EXPECT_EQ(listed[1].text.substr(listed[1].text.find("\n\n") + 2),
            "Gr\xFC\xDF" "e\n\n[attachment: dot.png, 8 bytes]\n");
  EXPECT_NE(listed[1].text.find("From:    Bj\xF6rn, bob@example.org\n"), std::string::npos);

  std::vector<std::string> keys = Lines(Slurp(dir_ / "FORUM3.IDS"));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0], "0\t1@example.org");
  EXPECT_EQ(keys[2].substr(0, 7), "2\thash:");
  EXPECT_EQ(Lines(Slurp(dir_ / "FORUM3.REF")),
            (std::vector<std::string>{"0\t1@example.org\t\t", "1\t2@example.org\t1@example.org\t",
                                      "2\t\t\t", "3\t5@example.org\t2@example.org\t1@example.org 2@example.org"}));

  // A second run finds every message in the forum already.
  ImportReport again = Import({kFixture});
  EXPECT_EQ(again.imported, 0);
  EXPECT_EQ(again.duplicates, 5);
  EXPECT_FALSE(again.NothingRead());
  EXPECT_EQ(Lines(Slurp(dir_ / "FORUM3.IDX")).size(), 4u);
}

TEST_F(ForumImport, AppendsAfterTheLastNumberAndKeepsTheGivenName) {
  Spill(dir_ / "FORUM3.IDX", "Old\tOld author\tMarch 02, 2001 09:15 AM\t41\t1\t5\n");
  Spill(dir_ / "FORUM3.DAT", "old!\n");
  ASSERT_TRUE(WriteForumName(dir_.string(), 3, "Kept name", nullptr));
  Import({kFixture});
  std::vector<std::string> index = Lines(Slurp(dir_ / "FORUM3.IDX"));
  ASSERT_EQ(index.size(), 5u);
  EXPECT_EQ(index[0], "Old\tOld author\tMarch 02, 2001 09:15 AM\t41\t1\t5");
  EXPECT_EQ(ParseIndexLine(index[1]).number, 42);
  EXPECT_EQ(ParseIndexLine(index[1]).offset, 6);
  EXPECT_EQ(Slurp(dir_ / "FORUM3.DAT").substr(0, 5), "old!\n");
  EXPECT_EQ(ReadForumNames(dir_.string())[3], "Kept name");
  Import({kFixture}, "New name");
  EXPECT_EQ(ReadForumNames(dir_.string())[3], "New name");
}

// The references of the messages the index holds, as the program reads them.
std::map<int64_t, std::string> IndexedRefs(const fs::path& dir) {
  RefsTable table;
  table.Read(Slurp(dir / "FORUM3.REF"));
  std::map<int64_t, std::string> out;
  for (const std::string& line : Lines(Slurp(dir / "FORUM3.IDX"))) {
    const int64_t n = ParseIndexLine(line).number;
    if (const MessageRefs* refs = table.Find(n)) {
      out[n] = std::string(refs->id) + "|" + std::string(refs->inReplyTo) + "|" +
               std::string(refs->references);
    }
  }
  return out;
}

// An import writes key and reference lines, then texts, then index lines, a batch of messages at a time.
// Cutting that stream anywhere (inside a write too) gives the files an interrupted run leaves;
// a second run must then list exactly what an uninterrupted run lists. Both extremes of
// batching are cut: one message per batch, and all messages in one.
TEST_F(ForumImport, AnImportStoppedAnywhereIsCompletedByARerun) {
  Import({kFixture});
  const std::vector<Listed> complete = ListForum(dir_);
  const std::map<int64_t, std::string> completeRefs = IndexedRefs(dir_);
  ASSERT_EQ(completeRefs.size(), 4u);
  const std::string idx = Slurp(dir_ / "FORUM3.IDX"), dat = Slurp(dir_ / "FORUM3.DAT"),
                    ids = Slurp(dir_ / "FORUM3.IDS"), ref = Slurp(dir_ / "FORUM3.REF"),
                    ini = Slurp(dir_ / "Forums.ini");
  struct Write {
    int file;  // 0 IDS, 1 REF, 2 DAT, 3 IDX
    std::string bytes;
  };
  std::vector<std::string> idxLines = Lines(idx), idsLines = Lines(ids), refLines = Lines(ref);
  for (bool oneBatch : {false, true}) {
    std::vector<Write> writes;
    for (int file = 0; file < (oneBatch ? 4 : 1); ++file) {
      for (size_t i = 0; i < idxLines.size(); ++i) {
        const IndexEntry entry = ParseIndexLine(idxLines[i]);
        size_t offset = static_cast<size_t>(entry.offset) - 1;
        size_t length = static_cast<size_t>(entry.length);
        if (!oneBatch || file == 0) writes.push_back({0, idsLines[i] + "\n"});
        if (!oneBatch || file == 1) writes.push_back({1, refLines[i] + "\n"});
        if (!oneBatch || file == 2) writes.push_back({2, dat.substr(offset, length)});
        if (!oneBatch || file == 3) writes.push_back({3, idxLines[i] + "\n"});
      }
    }
    // Cut points: at, just after and inside every write.
    std::vector<std::pair<size_t, size_t>> cuts;  // (writes complete, bytes of the next)
    for (size_t w = 0; w <= writes.size(); ++w) {
      if (w == writes.size()) {
        cuts.push_back({w, 0});
        break;
      }
      for (size_t part : {size_t{0}, size_t{1}, writes[w].bytes.size() / 2, writes[w].bytes.size() - 1}) {
        cuts.push_back({w, part});
      }
    }
    for (auto [done, part] : cuts) {
      std::string files[4];
      for (size_t w = 0; w < done; ++w) files[writes[w].file] += writes[w].bytes;
      if (done < writes.size()) files[writes[done].file] += writes[done].bytes.substr(0, part);
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      Spill(dir_ / "FORUM3.IDS", files[0]);
      Spill(dir_ / "FORUM3.REF", files[1]);
      Spill(dir_ / "FORUM3.DAT", files[2]);
      Spill(dir_ / "FORUM3.IDX", files[3]);
      Spill(dir_ / "Forums.ini", ini);
      SCOPED_TRACE(std::string(oneBatch ? "one batch" : "one message a batch") + ", cut after " +
                   std::to_string(done) + " writes and " + std::to_string(part) + " bytes");
      // What the interrupted run left lists correctly: complete lines point at whole texts.
      std::vector<Listed> before = ListForum(dir_);
      ASSERT_LE(before.size(), complete.size());
      for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], complete[i]);
      // The bytes it left are never rewritten (an incomplete index line aside).
      const std::string datBefore = Slurp(dir_ / "FORUM3.DAT");

      ImportReport r = Import({kFixture});
      EXPECT_EQ(r.fatal, "");
      EXPECT_EQ(r.imported + r.duplicates, 5);
      EXPECT_EQ(ListForum(dir_), complete);
      EXPECT_EQ(IndexedRefs(dir_), completeRefs);
      EXPECT_EQ(Slurp(dir_ / "FORUM3.DAT").substr(0, datBefore.size()), datBefore);
      const bool indexLineCut = done < writes.size() && writes[done].file == 3 && part > 0;
      EXPECT_EQ(r.cutIncompleteIndexLine, indexLineCut);
    }
  }
}

TEST_F(ForumImport, KeepsTheForumsSearchIndexCurrent) {
  const fs::path tri = dir_ / "FORUM3.TRI";
  ImportReport r = Import({kFixture});
  EXPECT_EQ(r.searchIndex, TrigramBuild::kBuilt);
  auto index = TrigramIndex::Open(dir_.string(), 3);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->RowCount(), 4);
  EXPECT_EQ(index->Candidates(kFieldEntireMessage, {"HELLO LIST"}, kMatchExact),
            std::vector<int32_t>{0});
  index.reset();
  const FileStamp stamp = StampOf(tri.string());

  // Nothing new: the index is left as it was, and still opens.
  r = Import({kFixture});
  EXPECT_EQ(r.searchIndex, TrigramBuild::kCurrent);
  EXPECT_EQ(StampOf(tri.string()), stamp);
  EXPECT_TRUE(TrigramIndex::Open(dir_.string(), 3));

  // More mail: the index follows, as a fresh build would make it.
  r = Import({std::string(SORVANE_MAIL_DATA) + "/batman-700.mbox"});
  EXPECT_EQ(r.searchIndex, TrigramBuild::kBuilt);
  index = TrigramIndex::Open(dir_.string(), 3);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->RowCount(), 4 + r.imported);
  index.reset();
  const std::string updated = Slurp(tri);
  ASSERT_EQ(BuildTrigramIndex(dir_.string(), 3), TrigramBuild::kBuilt);
  EXPECT_EQ(Slurp(tri), updated);
}

// Real list mail threaded from what the importer kept: every reply whose parent the forum
// holds is shown below it, inside its subtree, and no message is lost.
TEST_F(ForumImport, AnImportedListThreadsItsRepliesUnderTheirParents) {
  Import({std::string(SORVANE_MAIL_DATA) + "/batman-700.mbox"});
  RefsTable refs;
  refs.Read(Slurp(dir_ / "FORUM3.REF"));
  const std::vector<std::string> index = Lines(Slurp(dir_ / "FORUM3.IDX"));
  std::vector<std::string> subjects;
  std::vector<ThreadMessage> in;
  std::map<std::string_view, int32_t> byId;
  for (const std::string& line : index) subjects.emplace_back(ParseIndexLine(line).subject);
  for (size_t i = 0; i < index.size(); ++i) {
    const IndexEntry entry = ParseIndexLine(index[i]);
    const MessageRefs& r = *refs.Find(entry.number);
    in.push_back({r.id, r.inReplyTo, r.references, subjects[i], ArchiveDateMinutes(entry.date), true});
    byId.emplace(r.id, static_cast<int32_t>(i));
  }
  const Threads t = BuildThreads(in);
  ASSERT_EQ(t.rows.size(), in.size());
  std::vector<int32_t> at(in.size());
  for (size_t k = 0; k < t.rows.size(); ++k) at[static_cast<size_t>(t.rows[k])] = static_cast<int32_t>(k);
  int replies = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    std::string_view parentId = in[i].references;
    if (!parentId.empty()) parentId = parentId.substr(parentId.rfind(' ') + 1);
    else parentId = in[i].inReplyTo;
    auto parent = byId.find(parentId);
    if (parentId.empty() || parent == byId.end()) continue;
    ++replies;
    const int32_t p = at[static_cast<size_t>(parent->second)], c = at[i];
    EXPECT_GT(c, p) << subjects[i];
    EXPECT_EQ(t.depth[static_cast<size_t>(c)], t.depth[static_cast<size_t>(p)] + 1) << subjects[i];
    for (int32_t k = p + 1; k < c; ++k) EXPECT_GT(t.depth[static_cast<size_t>(k)], t.depth[static_cast<size_t>(p)]);
  }
  EXPECT_GT(replies, 300);
  EXPECT_LT(t.ThreadCount(), static_cast<int32_t>(in.size()) - replies);
}

TEST(MessageKey, UsesTheMessageIdElseTheBytes) {
  DecodedMessage m;
  m.messageId = "a@b";
  EXPECT_EQ(MessageKey(m, "x"), "a@b");
  m.messageId.clear();
  EXPECT_EQ(MessageKey(m, "same"), MessageKey(m, "same"));
  EXPECT_NE(MessageKey(m, "same"), MessageKey(m, "Same"));
}

}  // namespace
}  // namespace sorvane::mail
