// Adding and removing favourites in the Favorites forum's files: no entry but the chosen one is
// ever lost, whatever line ends the index has, and a failure changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "archive/favorites_files.h"
#include "archive/index_line.h"
#include "scratch_folder.h"

namespace sorvane {
namespace {

using Outcome = FavoritesRewrite::Outcome;

// Three favourites "AAAA", "BB", "CCCCCC" as the add command writes them.
std::string ThreeIndex() {
  return FavoriteIndexLine({"s0", "a0", "d0"}, 0, 1, 4) +
         FavoriteIndexLine({"s1", "a1", "d1"}, 1, 5, 2) +
         FavoriteIndexLine({"s2", "a2", "d2"}, 2, 7, 6);
}
const char kThreeData[] = "AAAABBCCCCCC";
const char* const kTexts[] = {"AAAA", "BB", "CCCCCC"};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

TEST(FavoritesFiles, IndexLineAndText) {
  EXPECT_EQ(FavoriteIndexLine({"Re: x", "Anna", "May 01, 2002 10:00 AM"}, 0, 1, 42),
            "Re: x\tAnna\tMay 01, 2002 10:00 AM\t0\t1\t42\r\n");
  EXPECT_EQ(FavoriteIndexLine({"a\tb", "c\rd", "e\nf"}, 0, 1, 1), "a b\tc d\te f\t0\t1\t1\r\n");
  EXPECT_EQ(FavoriteText("a\r\nb\r\r\n"), "a\nb\n");
  EXPECT_EQ(FavoriteLines("a\r\nb\nc"), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_TRUE(FavoriteLines("").empty());
}

// Every line-end style and every position: the other two favourites survive with their
// subject, author, date and text byte for byte, renumbered and contiguous.
TEST(FavoritesFiles, EveryOtherEntrySurvivesWhateverTheLineEnds) {
  const std::string crlf = ThreeIndex();
  const std::string lf = Replace(crlf, "\r\n", "\n");
  std::string mixed = crlf;
  mixed.erase(mixed.find("\r\n"), 1);  // the first line ends in LF only
  const std::string unterminated = crlf.substr(0, crlf.size() - 2);
  const struct {
    const char* name;
    std::string index;
  } styles[] = {{"CR LF", crlf}, {"LF", lf}, {"mixed", mixed}, {"unterminated", unterminated}};

  for (const auto& style : styles) {
    for (int64_t chosen = -1; chosen <= 3; ++chosen) {
      SCOPED_TRACE(std::string(style.name) + ", favourite " + std::to_string(chosen));
      const FavoritesRewrite r = RemoveFavorite(style.index, kThreeData, chosen);
      if (chosen < 0 || chosen > 2) {
        EXPECT_EQ(r.outcome, Outcome::NotFound);
        continue;
      }
      ASSERT_EQ(r.outcome, Outcome::Rewritten);
      const std::vector<std::string_view> lines = FavoriteLines(r.index);
      ASSERT_EQ(lines.size(), 2u);
      std::string data;
      int64_t k = 0;
      for (int64_t kept = 0; kept < 3; ++kept) {
        if (kept == chosen) continue;
        const std::string_view line = lines[static_cast<size_t>(k)];
        const std::string n = std::to_string(kept);
        const IndexEntry entry = ParseIndexLine(line);
        EXPECT_EQ(entry.subject, "s" + n);
        EXPECT_EQ(entry.author, "a" + n);
        EXPECT_EQ(entry.date, "d" + n);
        EXPECT_EQ(line, FormatIndexLine(IndexEntry{entry.subject, entry.author, entry.date, k,
                                                   static_cast<int64_t>(data.size()) + 1,
                                                   static_cast<int64_t>(strlen(kTexts[kept]))}));
        data += kTexts[kept];
        ++k;
      }
      EXPECT_EQ(r.data, data);
      EXPECT_EQ(r.index.substr(r.index.size() - 2), "\r\n");
    }
  }
}

TEST(FavoritesFiles, OnlyTheLastEntryRemovesTheFiles) {
  const std::string one = FavoriteIndexLine({"s", "a", "d"}, 0, 1, 3);
  EXPECT_EQ(RemoveFavorite(one, "abc", 0).outcome, Outcome::RemoveFiles);
  EXPECT_EQ(RemoveFavorite(one + "\r\n", "abc", 0).outcome, Outcome::RemoveFiles);
  // An empty index, a number outside a one-line index, an empty line: nothing goes.
  EXPECT_EQ(RemoveFavorite("", "", 0).outcome, Outcome::NotFound);
  EXPECT_EQ(RemoveFavorite(one, "abc", 7).outcome, Outcome::NotFound);
  EXPECT_EQ(RemoveFavorite("\r\n" + one, "abc", 0).outcome, Outcome::NotFound);
}

TEST(FavoritesFiles, DamagedOffsetsAndLengthsCopyOnlyWhatExists) {
  std::string index = FavoriteIndexLine({"s0", "a0", "d0"}, 0, 1, 4) +
                      FavoriteIndexLine({"s1", "a1", "d1"}, 1, 11, 4000000000LL) +
                      FavoriteIndexLine({"s2", "a2", "d2"}, 2, 99, 5) +
                      FavoriteIndexLine({"s3", "a3", "d3"}, 3, -7, 5) +
                      FavoriteIndexLine({"s4", "a4", "d4"}, 4, 5, 2) +
                      "s5\ta5\td5\t5\t1e30\t1e30\r\n";
  FavoritesRewrite r = RemoveFavorite(index, kThreeData, 0);
  EXPECT_EQ(r.data, "CCBB");
  EXPECT_EQ(r.index,
            "s1\ta1\td1\t0\t1\t2\r\n"
            "s2\ta2\td2\t1\t3\t0\r\n"
            "s3\ta3\td3\t2\t3\t0\r\n"
            "s4\ta4\td4\t3\t3\t2\r\n"
            "s5\ta5\td5\t4\t5\t0\r\n");
}

class FavoritesFilesOnDisk : public ::testing::Test {
 protected:
  FavoritesFiles Files() const {
    return {folder_.Path("FORUM15.IDX"), folder_.Path("FORUM15.DAT")};
  }
  static std::string Text(const char* subject) {
    return std::string("Forum:   x\nMsg-No:  1\nSubject: ") + subject +
           "\nFrom:    Ann, ann@example.com\nDate:    May 01, 2004 10:00 AM\n\nbody\n";
  }
  testing::ScratchFolder folder_;
};

TEST_F(FavoritesFilesOnDisk, AddingCreatesBothFilesAndEndsAnUnterminatedIndexFirst) {
  int64_t number = -1;
  ASSERT_EQ(AddFavoriteTo(Files(), Text("one"), &number), FavoritesResult::Done);
  EXPECT_EQ(number, 0);
  const std::string first = Text("one");
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), first);
  EXPECT_EQ(folder_.Read("FORUM15.IDX"),
            "one\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t" + std::to_string(first.size()) + "\r\n");

  // The last line loses its CR LF (a damaged file): the next favourite gets a line of its own.
  std::string index = folder_.Read("FORUM15.IDX");
  folder_.Write("FORUM15.IDX", index.substr(0, index.size() - 2));
  ASSERT_EQ(AddFavoriteTo(Files(), Text("two"), &number), FavoritesResult::Done);
  EXPECT_EQ(number, 1);
  const std::string after = folder_.Read("FORUM15.IDX");
  const std::vector<std::string_view> lines = FavoriteLines(after);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseIndexLine(lines[1]).subject, "two");
  EXPECT_EQ(ParseIndexLine(lines[1]).offset, static_cast<int64_t>(first.size()) + 1);
  EXPECT_EQ(CountFavorites(Files()), 2);
}

TEST_F(FavoritesFilesOnDisk, DeletingRewritesOrRemovesAndAnOutsideNumberChangesNothing) {
  folder_.Write("FORUM15.IDX", ThreeIndex());
  folder_.Write("FORUM15.DAT", kThreeData);
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 3), FavoritesResult::NotFound);
  EXPECT_EQ(folder_.Read("FORUM15.IDX"), ThreeIndex());
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 1), FavoritesResult::Done);
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), "AAAACCCCCC");
  EXPECT_FALSE(folder_.Exists("FORUM15.IDX.new"));
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::Done);
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::Done);
  EXPECT_FALSE(folder_.Exists("FORUM15.IDX"));
  EXPECT_FALSE(folder_.Exists("FORUM15.DAT"));
  EXPECT_EQ(CountFavorites(Files()), 0);
  // Nothing there: deleting or counting creates nothing.
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::NotFound);
  EXPECT_FALSE(folder_.Exists("FORUM15.IDX"));
}

TEST_F(FavoritesFilesOnDisk, AnIndexThatCannotBeReadRefusesEverything) {
  // A folder where the index should be: it exists but cannot be read as a file.
  ASSERT_EQ(mkdir(folder_.Path("FORUM15.IDX").c_str(), 0755), 0);
  folder_.Write("FORUM15.DAT", kThreeData);
  EXPECT_EQ(AddFavoriteTo(Files(), Text("x")), FavoritesResult::Unreadable);
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::Unreadable);
  EXPECT_EQ(CountFavorites(Files()), -1);
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), kThreeData);
}

TEST_F(FavoritesFilesOnDisk, AFailedRewriteLeavesTheOldFiles) {
  folder_.Write("FORUM15.IDX", ThreeIndex());
  folder_.Write("FORUM15.DAT", kThreeData);
  // The temporary name is taken by a folder, so the new data cannot be written.
  ASSERT_EQ(mkdir(folder_.Path("FORUM15.DAT.new").c_str(), 0755), 0);
  EXPECT_EQ(DeleteFavoriteFrom(Files(), 1), FavoritesResult::WriteFailed);
  EXPECT_EQ(folder_.Read("FORUM15.IDX"), ThreeIndex());
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), kThreeData);
}

}  // namespace
}  // namespace sorvane

namespace sorvane {
namespace {

// Favourites from a UTF-8 forum keep their texts in UTF-8 beside Windows-1252 ones, told apart
// by the mark before the subject of their index lines, which deleting others keeps.
TEST_F(FavoritesFilesOnDisk, Utf8FavouritesLiveBesideWindows1252Ones) {
  ASSERT_EQ(AddFavoriteTo(Files(), Text("caf\xE9")), FavoritesResult::Done);
  ASSERT_EQ(AddFavoriteTo(Files(), Text("привет"), nullptr, ForumEncoding::kUtf8),
            FavoritesResult::Done);
  ASSERT_EQ(AddFavoriteTo(Files(), Text("中文"), nullptr, ForumEncoding::kUtf8),
            FavoritesResult::Done);
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), Text("caf\xE9") + Text("привет") + Text("中文"));

  auto listed = [&] {
    std::vector<std::pair<std::string, ForumEncoding>> rows;
    const std::string index = folder_.Read("FORUM15.IDX");
    for (std::string_view line : FavoriteLines(index)) {
      const IndexEntry e = ParseIndexLine(line);
      rows.emplace_back(std::string(FavoriteSubject(e.subject)), FavoriteEncoding(e.subject));
    }
    return rows;
  };
  using Rows = std::vector<std::pair<std::string, ForumEncoding>>;
  EXPECT_EQ(listed(), (Rows{{"caf\xE9", ForumEncoding::kWindows1252},
                            {"привет", ForumEncoding::kUtf8},
                            {"中文", ForumEncoding::kUtf8}}));
  // As an older version reads the line: the mark is three bytes before the subject.
  EXPECT_EQ(FavoriteLines(folder_.Read("FORUM15.IDX"))[1].substr(0, 3), "\xEF\xBB\xBF");

  ASSERT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::Done);
  EXPECT_EQ(listed(), (Rows{{"привет", ForumEncoding::kUtf8}, {"中文", ForumEncoding::kUtf8}}));
  ASSERT_EQ(DeleteFavoriteFrom(Files(), 0), FavoritesResult::Done);
  EXPECT_EQ(listed(), (Rows{{"中文", ForumEncoding::kUtf8}}));
  EXPECT_EQ(folder_.Read("FORUM15.DAT"), Text("中文"));
  EXPECT_EQ(FavoriteEncoding("\xEF\xBB"), ForumEncoding::kWindows1252);
  EXPECT_EQ(FavoriteSubject("plain"), "plain");
}

}  // namespace
}  // namespace sorvane
