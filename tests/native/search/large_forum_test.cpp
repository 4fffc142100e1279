// A forum whose messages lie past 2 GiB and past 4 GiB of its data file, without writing
// gigabytes: the data file is sparse, its messages far apart with holes between them. Each
// message is listed, shown, found by the scan (on one thread and on several), found through
// the trigram index, and added to Favorites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/index_line.h"
#include "archive/message_display.h"
#include "archive/topic_model.h"
#include "base/file.h"
#include "search/search_run.h"
#include "search/trigram_index.h"
#include "search_fixture.h"

namespace sorvane::testing {
namespace {

constexpr int kForum = 6;
constexpr int64_t k2GiB = int64_t{1} << 31;
constexpr int64_t k4GiB = int64_t{1} << 32;

struct PlacedMessage {
  int64_t offset;  // 1-based
  std::string subject;
  std::string text;
};

// Messages at the start, across 2^31, just past it, past 2^32 and past 5 GiB, after enough
// small ones that the trigram index narrows a search to the few it names.
std::vector<PlacedMessage> Messages() {
  std::vector<PlacedMessage> messages = {{1, "first", "First message, near the start.\n"}};
  for (int i = 0; i < 40; ++i)
    messages.push_back({1000 + 100 * i, "filler", "A small message, number " + std::to_string(i) + ".\n"});
  const std::vector<PlacedMessage> far = {
      {k2GiB - 10, "across", "This one starts below 2 GiB and ends past it: acrossword.\n"},
      {k2GiB + 100, "past two", "Past 2 GiB lies the word marker2g in this message.\n"},
      {k4GiB + 7, "past four", "Past 4 GiB lies the word marker4g, and Marker2G twice.\n"},
      {5 * (int64_t{1} << 30), "last", "The last message ends the file with marker4g.\n"},
  };
  messages.insert(messages.end(), far.begin(), far.end());
  return messages;
}

class LargeForum : public ::testing::Test {
 protected:
  void SetUp() override {
    File data = File::CreateForWriting(folder_.File(ForumDataFileName(kForum)));
    std::string index;
    for (const PlacedMessage& m : Messages()) {
      // Writing past the end leaves a hole: the file takes no room for it.
      ASSERT_TRUE(data.Seek(m.offset - 1));
      ASSERT_TRUE(data.WriteAll(m.text));
      index += FormatIndexLine(IndexEntry{m.subject, "Ann", "May 01, 2004 10:00 AM", 1, m.offset,
                                          static_cast<int64_t>(m.text.size())}) +
               "\n";
    }
    ASSERT_GT(data.Size(), 5 * (int64_t{1} << 30));
    folder_.Write(ForumIndexFileName(kForum), index);
  }

  std::vector<std::string> Found(const std::string& query, bool useIndex, int threads) {
    SearchRequest request;
    request.folder = folder_.path();
    request.forums = {ScopeForum{kForum, FileSize(folder_.File(ForumDataFileName(kForum)))}};
    request.query = query;
    request.matchMode = kMatchAnyWord;
    request.useIndex = useIndex;
    request.threads = threads;
    request.taskRows = 2;
    RecordingHost host;
    const SearchOutcome outcome = RunSearchOver(request, host);
    // The scan counts the messages' lengths; through the index the rest of the data counts
    // in one step once the candidates are read, holes and all.
    int64_t lengths = 0;
    for (const PlacedMessage& m : Messages()) lengths += static_cast<int64_t>(m.text.size());
    EXPECT_EQ(host.events.back().progress.scannedBytes,
              useIndex ? request.forums[0].dataSize : lengths)
        << query;
    EXPECT_TRUE(outcome.skipped.empty()) << query;
    EXPECT_TRUE(outcome.forumsWithoutIndex.empty()) << query;  // through the index when asked
    EXPECT_EQ(host.events.back().progress.totalBytes, request.forums[0].dataSize);
    std::vector<std::string> subjects;
    for (const std::string& row : host.Rows()) subjects.push_back(row.substr(0, row.find('|')));
    return subjects;
  }

  TempFolder folder_;
};

TEST_F(LargeForum, MessagesPast2And4GiBAreListedShownFoundAndKeptAsFavorites) {
  const std::vector<PlacedMessage> messages = Messages();
  // Listed: each row's offset as the index gives it.
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(folder_.File(ForumIndexFileName(kForum)), &bytes));
  TopicModel model;
  model.SetForumIndex(kForum, bytes);
  ASSERT_EQ(model.Count(), static_cast<int32_t>(messages.size()));

  const FavoritesFiles favorites{folder_.File(ForumIndexFileName(kFavoritesForum)),
                                 folder_.File(ForumDataFileName(kFavoritesForum))};
  for (int32_t i = 0; i < model.Count(); ++i) {
    const IndexEntry& row = model.Row(i);
    EXPECT_EQ(row.offset, messages[static_cast<size_t>(i)].offset);
    // Shown: the message's own bytes, read where they lie.
    const MessageForDisplay shown = ReadMessageForDisplay(
        folder_.File(ForumDataFileName(kForum)), ForumDataFileName(kForum), row.offset, row.length);
    ASSERT_EQ(shown.status, MessageForDisplay::Status::Shown) << i;
    EXPECT_EQ(shown.text, MessageDisplayText(messages[static_cast<size_t>(i)].text)) << i;
    // Kept: the favourite's text is the message.
    int64_t number = -1;
    ASSERT_EQ(AddFavoriteTo(favorites, FavoriteText(shown.text), &number), FavoritesResult::Done);
    EXPECT_EQ(number, i);
  }
  std::string favoriteIndex, favoriteData;
  ASSERT_TRUE(ReadWholeFile(favorites.index, &favoriteIndex));
  ASSERT_TRUE(ReadWholeFile(favorites.data, &favoriteData));
  const std::vector<std::string_view> kept = FavoriteLines(favoriteIndex);
  ASSERT_EQ(kept.size(), messages.size());
  const IndexEntry last = ParseIndexLine(kept.back());
  EXPECT_EQ(favoriteData.substr(static_cast<size_t>(last.offset - 1), static_cast<size_t>(last.length)),
            messages.back().text);

  // Found by the scan and through the index, whichever way it is read.
  const std::vector<std::string> marker2g = {"past two", "past four"};
  const std::vector<std::string> marker4g = {"past four", "last"};
  for (int threads : {1, 3}) {
    EXPECT_EQ(Found("marker2g", false, threads), marker2g) << threads;
    EXPECT_EQ(Found("MARKER4G", false, threads), marker4g) << threads;
    EXPECT_EQ(Found("acrossword first", false, threads),
              (std::vector<std::string>{"first", "across"}))
        << threads;
  }
  ASSERT_EQ(BuildTrigramIndex(folder_.path(), kForum), TrigramBuild::kBuilt);
  for (int threads : {1, 3}) {
    EXPECT_EQ(Found("marker2g", true, threads), marker2g) << threads;
    EXPECT_EQ(Found("marker4g", true, threads), marker4g) << threads;
  }
  {
    const auto index = TrigramIndex::Open(folder_.path(), kForum);
    ASSERT_TRUE(index);
    const auto rows = static_cast<int32_t>(messages.size());  // the last four are the far ones
    EXPECT_EQ(index->Candidates(kFieldEntireMessage, {"MARKER4G"}, kMatchAllWords),
              (std::vector<int32_t>{rows - 2, rows - 1}));
    EXPECT_EQ(ConfirmedMatches(*index, folder_.path(), kForum, kFieldEntireMessage, {"MARKER2G"},
                               kMatchAllWords),
              (std::vector<int32_t>{rows - 3, rows - 2}));
  }
}

// A message too far into the file for the bytes it asks for is shown as far as it exists,
// and one past the end is explained; neither is read as another place of the file.
TEST_F(LargeForum, PlacesPastTheEndAreNeverReadElsewhere) {
  const std::string path = folder_.File(ForumDataFileName(kForum));
  const int64_t size = FileSize(path);
  const MessageForDisplay past = ReadMessageForDisplay(path, "FORUM6.DAT", size + k4GiB, 10);
  EXPECT_EQ(past.status, MessageForDisplay::Status::Unreadable);
  const MessageForDisplay cut = ReadMessageForDisplay(path, "FORUM6.DAT", size - 3, 100);
  EXPECT_EQ(cut.text, "4g.\r\n");
}

}  // namespace
}  // namespace sorvane::testing
