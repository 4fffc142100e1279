// Threading by references and by subject, on small hand-made forums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/threads.h"

namespace sorvane {
namespace {

// A message of a test forum: its name is its Message-ID, its date its place in time.
struct Mail {
  std::string id, inReplyTo, references, subject;
  int64_t date;
  bool hasRefs = true;
  bool utf8 = false;
};

std::vector<ThreadMessage> Input(const std::vector<Mail>& mails) {
  std::vector<ThreadMessage> in;
  for (const Mail& m : mails) in.push_back({m.id, m.inReplyTo, m.references, m.subject, m.date, m.hasRefs, m.utf8});
  return in;
}

// The threads as text: "a b.c | d", a dot per level of depth, threads by their first dates.
std::string Shape(const std::vector<Mail>& mails) {
  const Threads t = BuildThreads(Input(mails));
  std::string out;
  EXPECT_EQ(t.starts.size(), t.newest.size() + 1);
  EXPECT_EQ(t.rows.size(), mails.size());
  for (int32_t th = 0; th < t.ThreadCount(); ++th) {
    if (th) out += " | ";
    for (int32_t i = t.starts[th]; i < t.starts[th + 1]; ++i) {
      if (i > t.starts[th]) out += ' ';
      out += std::string(t.depth[i], '.') + mails[static_cast<size_t>(t.rows[i])].id;
    }
  }
  return out;
}

TEST(Threads, LinkByReferencesElseInReplyToWithRepliesInDateOrder) {
  EXPECT_EQ(Shape({{"a", "", "", "Plans", 1},
                   {"c", "a", "", "Re: Plans", 3},
                   {"b", "", "a", "Re: Plans", 2},
                   {"d", "x", "a b", "Re: Plans", 4},  // References win over In-Reply-To
                   {"e", "", "", "Lunch", 0}}),
            "e | a .b ..d .c");
}

TEST(Threads, MissingParentsAndLoops) {
  // Two replies to a message the forum lacks stay together; a missing message between a
  // message and its reply keeps the reply under it.
  EXPECT_EQ(Shape({{"b", "gone", "", "Re: Old", 1},
                   {"c", "", "gone", "Re: Old", 2},
                   {"a", "", "", "New", 3},
                   {"d", "", "a lost", "Re: New", 4}}),
            "b c | a .d");
  // A References loop, a message naming itself, and a chain that comes back round: every
  // message is shown once, the loop opened above its earliest message.
  EXPECT_EQ(Shape({{"a", "", "b", "Loop", 1},
                   {"b", "", "a", "Loop", 2},
                   {"s", "", "s", "Self", 3},
                   {"x", "", "z y", "Ring", 4},
                   {"y", "", "x z", "Ring", 5},
                   {"z", "", "y x", "Ring", 6}}),
            "a .b | s | x .z ..y");
}

TEST(Threads, SubjectsJoinRepliesButNotTwoConversations) {
  // Two threads with one subject stay two; a reply whose parent is missing, or a reply
  // without references, joins the latest of them before it.
  EXPECT_EQ(Shape({{"a", "", "", "Help", 1},
                   {"b", "a", "", "Re: Help", 2},
                   {"c", "", "", "[Cake] help", 3},
                   {"d", "c", "", "Re: Help", 4},
                   {"e", "missing", "", "AW: Re: Help", 5},
                   {"f", "", "", "SV: help", 6, false}}),
            "a .b | c .d .e .f");
  // A reply whose subject changed stays under its parent.
  EXPECT_EQ(Shape({{"a", "", "", "Plans", 1},
                   {"b", "a", "", "Re: Plans", 2},
                   {"c", "b", "a b", "Budget (was: Plans)", 3},
                   {"d", "", "", "Budget", 4}}),
            "a .b ..c | d");
}

TEST(Threads, WithoutReferenceDataBySubjectAlone) {
  EXPECT_EQ(Shape({{"1", "", "", "Re: Cake", 2, false},
                   {"2", "", "", "cake", 1, false},
                   {"3", "", "", "Other", 3, false},
                   {"4", "", "", "Fwd: [list]  CAKE ", 5, false},
                   {"5", "", "", "", 4, false},
                   {"6", "", "", "Re:", 6, false}}),
            "2 .1 .4 | 3 | 5 | 6");
  const Threads t = BuildThreads(Input({{"1", "", "", "Cake", 7, false},
                                        {"2", "", "", "Re: Cake", 9, false},
                                        {"3", "", "", "Pie", 8, false}}));
  EXPECT_EQ(t.newest, (std::vector<int64_t>{9, 8}));
}

TEST(Threads, SubjectsOfEitherEncodingFoldTheirCase) {
  // Without references: subjects alone decide. Cyrillic and Greek letters fold in UTF-8;
  // "К" (D0 9A) and "Њ" (D0 8A) differ only in a byte Windows-1252 takes for "š"/"Š", and
  // stay apart; a Windows-1252 "Café" meets a UTF-8 "CAFÉ" among a search's mixed rows.
  EXPECT_EQ(Shape({{"1", "", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 1, false, true},
                   {"2", "", "", "Re: \xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", 2, false, true},
                   {"3", "", "", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", 3, false, true},
                   {"4", "", "", "Re:  \xCF\x83\xCE\x9F\xCE\xA6\xCE\xAF\xCE\x91", 4, false, true},
                   {"5", "", "", "\xD0\x9A", 5, false, true},
                   {"6", "", "", "Re: \xD0\x8A", 6, false, true},
                   {"7", "", "", "Caf\xE9", 7, false, false},
                   {"8", "", "", "Re: CAF\xC3\x89", 8, false, true}}),
            "1 .2 | 3 .4 | 5 | 6 | 7 .8");
  // Windows-1252 alone compares as it always has.
  EXPECT_EQ(Shape({{"1", "", "", "Caf\xE9", 1, false}, {"2", "", "", "Re: CAF\xC9", 2, false}}), "1 .2");
}

TEST(Threads, TenThousandMessagesInOneThread) {
  // A chain, each message answering the one before with the References a mail program
  // writes (the first and the newest ids), then as many replies to the first.
  std::vector<Mail> mails;
  std::vector<ThreadMessage> in;
  for (int i = 0; i < 10000; ++i) {
    std::string refs;
    if (i > 0) refs = "m0";
    for (int k = std::max(1, i - 20); k < i; ++k) refs += " m" + std::to_string(k);
    mails.push_back({"m" + std::to_string(i), "", refs, "Long", i});
  }
  for (int i = 0; i < 10000; ++i) mails.push_back({"r" + std::to_string(i), "m0", "", "Re: Long", 20000 + i});
  const Threads t = BuildThreads(Input(mails));
  ASSERT_EQ(t.ThreadCount(), 1);
  ASSERT_EQ(t.rows.size(), 20000u);
  EXPECT_EQ(t.rows[1], 1);
  EXPECT_EQ(t.depth[9999], 9999);
  EXPECT_EQ(t.rows[10000], 10000);  // the first reply to m0, after m0's chain
  EXPECT_EQ(t.depth[10000], 1);
  EXPECT_EQ(t.newest[0], 29999);
}

TEST(Threads, BaseSubjects) {
  struct Case {
    const char* subject;
    const char* base;
    bool reply;
  } cases[] = {
      {"Release", "Release", false},
      {"Re: Release ", "Release", true},
      {"RE[2]: Re:Release", "Release", true},
      {"[Cake] AW: Fwd: [Cake] Release", "Release", true},
      {"Fw : SV: Release", "Release", true},
      {"[PATCH]", "[PATCH]", false},
      {"Regarding: x", "Regarding: x", false},
      {"Re:", "", true},
      {"", "", false},
  };
  for (const Case& c : cases) {
    bool reply;
    EXPECT_EQ(BaseSubject(c.subject, &reply), c.base) << c.subject;
    EXPECT_EQ(reply, c.reply) << c.subject;
  }
}

TEST(Threads, ArchiveDatesOrderAsTime) {
  EXPECT_LT(ArchiveDateMinutes("January 05, 2003 11:59 AM"), ArchiveDateMinutes("January 05, 2003 12:00 PM"));
  EXPECT_LT(ArchiveDateMinutes("January 05, 2003 12:34 AM"), ArchiveDateMinutes("January 05, 2003 01:00 AM"));
  EXPECT_LT(ArchiveDateMinutes("December 31, 2002 11:59 PM"), ArchiveDateMinutes("January 01, 2003 12:00 AM"));
  EXPECT_EQ(ArchiveDateMinutes("garbage"), 0);
  EXPECT_EQ(ArchiveDateMinutes(""), 0);
}

}  // namespace
}  // namespace sorvane
