// The import dialog's choices: its forum items, the forum and name it starts with, what it
// says will happen, and the progress dialog's lines.
#include <gtest/gtest.h>

#include "dialogs/import_choice.h"

namespace sorvane {
namespace {

// named false marks a forum Forums.ini does not name; its name then stands only for the
// catalogue's.
ImportForum Forum(int n, const std::string& name, int64_t messages, bool named = true,
                  bool importing = false) {
  ImportForum f;
  f.forum = n;
  f.name = name;
  f.named = named;
  f.messages = messages;
  f.importing = importing;
  return f;
}

TEST(ImportChoice, ItemsAndPreviewSayWhatTheForumHolds) {
  const ImportForum usrp = Forum(3, "USRP users", 11424);
  // The count is grouped and uses the singular only for exactly one message.
  EXPECT_EQ(ImportForumItem(usrp), "Forum 3: USRP users (11,424 messages)");
  EXPECT_EQ(ImportPreview(usrp, "USRP users"), "Append to forum 3, USRP users (11,424 messages)");
  EXPECT_EQ(ImportPreview(Forum(2, "x", 1), "x"), "Append to forum 2, x (1 message)");

  const ImportForum empty = Forum(4, "2002 - mx4-l", 0, false);
  // An empty, unnamed forum shows no name in the list, while its preview takes the proposed name
  // if there is one.
  EXPECT_EQ(ImportForumItem(empty), "Forum 4 (empty)");
  EXPECT_EQ(ImportPreview(empty, "USRP users"), "Import into forum 4, USRP users (a new forum)");
  EXPECT_EQ(ImportPreview(empty, ""), "Import into forum 4 (a new forum)");

  const ImportForum busy = Forum(5, "Busy", 10, true, true);
  // A forum being imported shows only that state, whatever it holds.
  EXPECT_EQ(ImportForumItem(busy), "Forum 5: being imported");
  EXPECT_EQ(ImportPreview(busy, "Busy"), "Forum 5 is being imported: choose another forum.");
}

TEST(ImportChoice, StartsWhereTheListIsElseAtTheFirstEmptyForumNeverOneBeingImported) {
  const std::vector<ImportForum> forums = {
      Forum(1, "Old list", 50), Forum(2, "USRP users", 11424), Forum(3, "Free", 0, false),
      Forum(4, "Also free", 0, false)};
  // The result is a position in the vector, not a forum number. The list named "USRP users" is at
  // index 1 even though it is forum 2.
  EXPECT_EQ(DefaultImportForum(forums, "USRP users"), 1);  // next month's file
  EXPECT_EQ(DefaultImportForum(forums, "Another list"), 2);
  EXPECT_EQ(DefaultImportForum(forums, ""), 2);

  std::vector<ImportForum> busy = forums;
  busy[1].importing = true;
  busy[2].importing = true;
  // A forum being imported is never offered, even when it holds the matching list. With every
  // empty forum busy or filled, the result is -1.
  EXPECT_EQ(DefaultImportForum(busy, "USRP users"), 3);
  busy[3].messages = 7;
  EXPECT_EQ(DefaultImportForum(busy, "Another list"), -1);
}

TEST(ImportChoice, NameIsTheForumsOwnElseTheProposedOne) {
  // As sorvane-import without --name: Forums.ini's name stays; a forum it does not name (one of
  // the catalogue's) takes the list's name.
  EXPECT_EQ(ImportNameFor(Forum(2, "USRP users", 5), "usrp.lists"), "USRP users");
  // An unnamed forum takes the proposed name, which may be empty.
  EXPECT_EQ(ImportNameFor(Forum(2, "2000 - mx4-l", 5, false), "usrp.lists"), "usrp.lists");
  EXPECT_EQ(ImportNameFor(Forum(3, "2001 - mx4-l", 0, false), ""), "");
}

TEST(ImportChoice, ProgressLines) {
  // The status keeps only the last path component after either separator, and ignores a trailing
  // separator.
  EXPECT_EQ(ImportStatusText("C:\\mail\\2019-May.txt.gz"), "Reading: 2019-May.txt.gz");
  EXPECT_EQ(ImportStatusText("/home/me/Maildir/"), "Reading: Maildir");
  EXPECT_EQ(ImportStatusText("list.mbox"), "Reading: list.mbox");
  // Megabytes are bytes / 2^20 with one decimal: 5872026 / 1048576 = 5.6. The MB figure is grouped
  // as well, as in 1,536.0.
  EXPECT_EQ(ImportCountText(1234, 5872026), "1,234 messages, 5.6 MB");
  EXPECT_EQ(ImportCountText(1, 0), "1 message, 0.0 MB");
  EXPECT_EQ(ImportCountText(20000, uint64_t{1536} << 20), "20,000 messages, 1,536.0 MB");
  // A zero total gives 0 rather than dividing by zero. Percents round down, so 199 of 200 is 99,
  // and they are capped at 100.
  EXPECT_EQ(ImportPercent(0, 0), 0);
  EXPECT_EQ(ImportPercent(50, 200), 25);
  EXPECT_EQ(ImportPercent(199, 200), 99);
  EXPECT_EQ(ImportPercent(300, 200), 100);
}

}  // namespace
}  // namespace sorvane
