// Search in UTF-8 forums: folding across scripts without folding accents, matches whose length
// differs from the word's, queries a Windows-1252 forum cannot hold, and a whole search over
// forums of both encodings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_names.h"
#include "base/unicode_text.h"
#include "base/utf8.h"
#include "search/folded_find.h"
#include "search/query_match.h"
#include "search_fixture.h"
#include "search/text_hits.h"
#include "search/trigram_index.h"

namespace sorvane {
namespace {

constexpr ForumEncoding kUtf8 = ForumEncoding::kUtf8;

// The plain way: every character start tried, each character folded on its own.
size_t PlainFind(std::string_view text, std::string_view word, size_t from, size_t* length) {
  std::u32string folded;
  for (size_t p = 0; p < word.size(); p = NextUtf8Char(word, p))
    folded += FoldCase(DecodeUtf8(word, p).cp);
  for (size_t start = from; start <= text.size(); start = NextUtf8Char(text, start)) {
    size_t p = start, i = 0;
    while (i < folded.size() && p < text.size()) {
      const Utf8Char c = DecodeUtf8(text, p);
      if (FoldCase(c.cp) != folded[i]) break;
      p += c.length;
      ++i;
    }
    if (i == folded.size()) {
      *length = p - start;
      return start;
    }
    if (start == text.size()) break;
  }
  return std::string_view::npos;
}

TEST(Utf8Search, WordsFoldAcrossScriptsButNotAccents) {
  struct Case {
    const char* word;
    const char* text;
    size_t at;      // npos: not found
    size_t length;  // bytes of the text the match takes
  };
  constexpr size_t no = std::string_view::npos;
  const Case cases[] = {
      {"привет", "Он сказал ПРИВЕТ всем", 18, 12},                // Cyrillic
      {"ΑΘΗΝΑ", "στην αθηνα", 9, 10},                            // Greek
      {"ΑΘΗΝΑ", "στην Αθήνα", no, 0},                            // accents are not folded
      {"ΣΟΦΟΣ", "σοφός σοφος", 11, 10},                          // final sigma folds to σ
      {"łódź", "W ŁÓDŹ i", 2, 7},                                // Polish
      {"Straße", "STRASSE strasse STRAẞE", 16, 8},                // ẞ folds to ß, not to ss
      {"kelvin", "273 \xE2\x84\xAA" "ELVIN", 4, 8},               // the Kelvin sign is a k
      {"s\xC5\xBF", "x\xC5\xBFS", 1, 3},                        // long s is an s
      {"中文", "讲中文的", 3, 6},                                   // no case at all
      {"😀x", "a😀X", 1, 5},                                      // four-byte characters
      {"ab", "\xE2\x82" "ab", 2, 2},                               // after ill-formed bytes
      {"é", "e\xCC\x81 é", 4, 2},                                 // a decomposed é is e + accent
      {"ԱԲ", "աբ", 0, 4},                                         // Armenian
      {"ǅ", "ǆ Ǆ", 0, 2},                                         // titlecase digraphs
  };
  for (const Case& c : cases) {
    const FoldedWord word(c.word, kUtf8);
    size_t length = 0;
    EXPECT_EQ(word.FindIn(c.text, 0, &length), c.at) << c.word << " in " << c.text;
    if (c.at != no) {
      EXPECT_EQ(length, c.length) << c.word;
    }
  }
}

// Every place the scan finds is the place the plain way finds, over random text of case
// variants, accents, ill-formed bytes and ASCII, for words whose anchors fall anywhere.
TEST(Utf8Search, FindsWhatThePlainWayFinds) {
  const char* pieces[] = {"k", "K", "\xE2\x84\xAA", "s", "S", "\xC5\xBF", "a", "A", " ", "\n",
                          "ж", "Ж", "р", "Р", "σ", "ς", "Σ", "ß", "ẞ", "é", "É", "\xCC\x81",
                          "\xE2\x82", "\xC0", "\xF0\x9F\x98\x80", "中", "e"};
  const char* words[] = {"k", "ks", "ska", "ж", "жр", "rжk", "σς", "ßa", "é", "aé",
                         "e\xCC\x81", "中a", "\xF0\x9F\x98\x80k", "ka ж", "sss", "\xEF\xBF\xBD"};
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) text += pieces[random() % (sizeof pieces / sizeof *pieces)];
    for (const char* w : words) {
      const FoldedWord word(w, kUtf8);
      size_t from = 0, length = 0, plainLength = 0;
      for (;;) {
        const size_t at = word.FindIn(text, from, &length);
        const size_t plain = PlainFind(text, w, from, &plainLength);
        ASSERT_EQ(at, plain) << "word " << w << " in round " << round << " from " << from;
        if (at == std::string_view::npos) break;
        ASSERT_EQ(length, plainLength) << w;
        from = NextUtf8Char(text, at);
      }
    }
  }
}

TEST(Utf8Search, AWindows1252ForumFindsNothingForAWordItCannotHold) {
  const std::string text = "Kirill and ???? in Lodz, caf\xE9";
  // "Кирилл" cannot be held: the word is nowhere, never "?" or a base letter.
  EXPECT_FALSE(QueryMatcher::FromUtf8("Кирилл", kMatchAllWords, ForumEncoding::kWindows1252)
                   .Matches(text));
  EXPECT_FALSE(QueryMatcher::FromUtf8("Łódź", kMatchAllWords, ForumEncoding::kWindows1252)
                   .Matches(text));
  EXPECT_FALSE(QueryMatcher::FromUtf8("kirill Кирилл", kMatchAllWords,
                                      ForumEncoding::kWindows1252)
                   .Matches(text));
  // The other words still count where any word will do; held characters are narrowed.
  EXPECT_TRUE(QueryMatcher::FromUtf8("kirill Кирилл", kMatchAnyWord,
                                     ForumEncoding::kWindows1252)
                  .Matches(text));
  EXPECT_TRUE(QueryMatcher::FromUtf8("CAFÉ", kMatchAllWords, ForumEncoding::kWindows1252)
                  .Matches(text));
  // The same query in a UTF-8 forum.
  EXPECT_TRUE(QueryMatcher::FromUtf8("кирилл café", kMatchAllWords, kUtf8)
                  .Matches("КИРИЛЛ в CAFÉ"));
}

TEST(Utf8Search, HitsAreBytesOfTheForumsOwnText) {
  const std::string text = "ПРИВЕТ, привет и \xE2\x84\xAA" "ey";
  const QueryMatcher matcher("привет key", kMatchAnyWord, kUtf8);
  const std::vector<TextHit> hits = FindTextHits(text, matcher);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], (TextHit{0, 12}));
  EXPECT_EQ(hits[1], (TextHit{14, 12}));
  EXPECT_EQ(hits[2], (TextHit{30, 5}));
}

// A search over a Windows-1252 forum and a UTF-8 one: each is searched in its own encoding.
TEST(Utf8Search, ASearchSpansForumsOfBothEncodings) {
  testing::TempFolder folder;
  auto forum = [&](int n, const std::vector<std::pair<std::string, std::string>>& messages) {
    std::string idx, dat;
    for (const auto& [subject, body] : messages) {
      const std::string text = "Forum: x\nMsg-No: 0\nSubject: " + subject + "\n\n" + body;
      idx += subject + "\tauthor\tJanuary 01, 2024 10:00 AM\t0\t" +
             std::to_string(dat.size() + 1) + "\t" + std::to_string(text.size()) + "\n";
      dat += text;
    }
    folder.Write("FORUM" + std::to_string(n) + ".IDX", idx);
    folder.Write("FORUM" + std::to_string(n) + ".DAT", dat);
  };
  forum(1, {{"caf\xE9 news", "ANSI body"}, {"other", "plain"}});
  forum(2, {{"café новости", "ТЕКСТ"}, {"прочее", "текст и CAFÉ"}, {"nothing", "here"}});
  std::string error;
  ASSERT_TRUE(WriteForumEncoding(folder.path(), 2, kUtf8, &error)) << error;

  for (int32_t field : {kFieldEntireMessage, kFieldSubjectOnly}) {
    for (bool useIndex : {false, true}) {
      testing::RecordingHost host;
      SearchRequest request =
          testing::RequestOver(folder, {1, 2}, "", kMatchAllWords, field);
      request.queryUtf8 = "CAFÉ";
      request.useIndex = useIndex;
      RunSearchOver(request, host);
      std::vector<std::string> subjects;
      for (const testing::HostEvent& e : host.Events(testing::HostEvent::kRow))
        subjects.push_back(e.row.substr(0, e.row.find('|')));
      std::vector<std::string> expected = {"caf\xE9 news", "café новости"};
      if (field == kFieldEntireMessage) expected.push_back("прочее");
      EXPECT_EQ(subjects, expected) << field;
    }
  }
  // A word only UTF-8 can hold finds nothing in the Windows-1252 forum.
  testing::RecordingHost host;
  SearchRequest request = testing::RequestOver(folder, {1, 2}, "", kMatchAllWords,
                                               kFieldEntireMessage);
  request.queryUtf8 = "текст";
  EXPECT_EQ(RunSearchOver(request, host).found, 2);
}

}  // namespace
}  // namespace sorvane

namespace sorvane {
namespace {

// A UTF-8 forum of random messages: words of several scripts in random case, with accents,
// the Kelvin sign and long s, and ill-formed bytes; its trigram index must lead a search to
// exactly the rows a scan finds.
TEST(Utf8Index, SearchesThroughTheIndexFindWhatTheScanFinds) {
  const char* pieces[] = {"привет", "ПРИВЕТ", "Привет", "мир", "МИР", "αθηνα", "ΑΘΗΝΑ", "Αθήνα",
                          "σοφος", "ΣΟΦΟΣ", "σοφός", "Łódź", "łódź", "中文", "测试", "😀",
                          "kelvin", "\xE2\x84\xAA" "elvin", "ſun", "SUN", "café", "CAFÉ",
                          "cafe\xCC\x81", "\xE2\x82", "\xC0\xAF", "\xFF", "abc", "xyz", " ", "\n"};
  const size_t count = sizeof pieces / sizeof *pieces;
  std::mt19937 random(11);
  testing::TempFolder folder;
  std::string idx, dat;
  for (int m = 0; m < 400; ++m) {
    std::string subject, body;
    for (int i = 0; i < 3; ++i) subject += std::string(pieces[random() % count]) + " ";
    for (int i = 0; i < 40; ++i) body += pieces[random() % count];
    subject.erase(std::remove(subject.begin(), subject.end(), '\n'), subject.end());
    const std::string text = "Forum: f\nMsg-No: 1\nSubject: " + subject + "\nFrom:    " +
                             pieces[random() % count] + "\n\n" + body;
    std::string author = pieces[random() % count];
    if (author == "\n") author = "n";
    idx += subject + "\t" + author + "\tJanuary 01, 2024 10:00 AM\t" + std::to_string(m) + "\t" +
           std::to_string(dat.size() + 1) + "\t" + std::to_string(text.size()) + "\n";
    dat += text;
  }
  folder.Write("FORUM3.IDX", idx);
  folder.Write("FORUM3.DAT", dat);
  std::string error;
  ASSERT_TRUE(WriteForumEncoding(folder.path(), 3, ForumEncoding::kUtf8, &error)) << error;
  TrigramBuildOptions options;
  options.segmentTextBytes = 20000;  // many segments
  ASSERT_EQ(BuildTrigramIndex(folder.path(), 3, options), TrigramBuild::kBuilt);
  ASSERT_TRUE(TrigramIndex::Open(folder.path(), 3));

  int narrowed = 0;
  for (int q = 0; q < 600; ++q) {
    std::string query = pieces[random() % count];
    if (q % 2) query += std::string(" ") + pieces[random() % count];
    const int32_t mode = q % 3, field = (q / 3) % 3;
    std::vector<std::string> rows[2];
    for (bool useIndex : {false, true}) {
      testing::RecordingHost host;
      SearchRequest request = testing::RequestOver(folder, {3}, "", mode, field);
      request.queryUtf8 = query;
      request.useIndex = useIndex;
      const SearchOutcome outcome = RunSearchOver(request, host);
      EXPECT_TRUE(outcome.forumsWithoutIndex.empty());
      rows[useIndex] = host.Rows();
    }
    ASSERT_EQ(rows[1], rows[0]) << "[" << query << "] mode " << mode << " field " << field;
    const auto index = TrigramIndex::Open(folder.path(), 3);
    const QueryMatcher matcher = QueryMatcher::FromUtf8(query, mode, ForumEncoding::kUtf8);
    std::vector<std::string> words;
    for (const FoldedWord& w : matcher.words()) words.push_back(w.folded());
    narrowed += index->Candidates(field, words, mode).has_value();
  }
  EXPECT_GT(narrowed, 300);

  // An index made while the forum was Windows-1252 is never read as a UTF-8 one, nor the
  // other way round: the forum is scanned until it is built again.
  ASSERT_TRUE(WriteForumEncoding(folder.path(), 3, ForumEncoding::kWindows1252, &error));
  EXPECT_FALSE(TrigramIndex::Open(folder.path(), 3));
  ASSERT_EQ(BuildTrigramIndex(folder.path(), 3), TrigramBuild::kBuilt);
  ASSERT_TRUE(TrigramIndex::Open(folder.path(), 3));
  ASSERT_TRUE(WriteForumEncoding(folder.path(), 3, ForumEncoding::kUtf8, &error));
  EXPECT_FALSE(TrigramIndex::Open(folder.path(), 3));
}

}  // namespace
}  // namespace sorvane

namespace sorvane {
namespace {

// Favorites holds favourites of both encodings: each is searched in its own.
TEST(Utf8Search, FavoritesAreSearchedEachInItsOwnEncoding) {
  testing::TempFolder folder;
  const FavoritesFiles files{folder.File("FORUM15.IDX"), folder.File("FORUM15.DAT")};
  auto text = [](const std::string& subject, const std::string& body) {
    return "Forum:   x\nMsg-No:  1\nSubject: " + subject +
           "\nFrom:    Ann\nDate:    May 01, 2004 10:00 AM\n\n" + body + "\n";
  };
  ASSERT_EQ(AddFavoriteTo(files, text("caf\xE9 one", "ANSI")), FavoritesResult::Done);
  ASSERT_EQ(AddFavoriteTo(files, text("café два", "ПРИВЕТ"), nullptr, ForumEncoding::kUtf8),
            FavoritesResult::Done);
  ASSERT_EQ(AddFavoriteTo(files, text("three", "x"), nullptr, ForumEncoding::kUtf8),
            FavoritesResult::Done);
  for (int32_t field : {kFieldEntireMessage, kFieldSubjectOnly}) {
    for (int threads : {1, 2}) {
      testing::RecordingHost host;
      SearchRequest request = testing::RequestOver(folder, {kFavoritesForum}, "", kMatchAnyWord,
                                                   field);
      request.queryUtf8 = "CAFÉ привет";
      request.threads = threads;
      request.taskRows = 1;
      RunSearchOver(request, host);
      std::vector<std::string> subjects;
      for (const testing::HostEvent& e : host.Events(testing::HostEvent::kRow))
        subjects.push_back(std::string(FavoriteSubject(e.row.substr(0, e.row.find('|')))));
      EXPECT_EQ(subjects, (std::vector<std::string>{"caf\xE9 one", "café два"})) << field;
    }
  }
}

}  // namespace
}  // namespace sorvane
