// Adding the shown message to Favorites and deleting the shown favourite.
#include <windows.h>

#include "app/main_window.h"
#include "base/version.h"
#include "ui/control_ids.h"
#include "app/message_view.h"
#include "app/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

std::string Message(const std::string& subject, const std::string& author, const char* body) {
  return "Forum:   mx4-l\nNumber:  1\nSubject: " + subject + "\nFrom:    " + author +
         ", someone@example.com\nDate:    June 07, 2005 03:04 PM\n\n" + body;
}

// Add and delete both act on the topic shown in the viewer. Each test therefore sets that up by
// opening a forum, moving the topic list's cursor and showing the selected topic.
class Favorites : public MainWindowTest {
 protected:
  void Show(int forum, int row) {
    OpenForum(app(), forum);
    SendMessageA(app().TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic(app());
  }
  // The high word 1 of WPARAM is the notification code Win32 uses for a command that comes from an
  // accelerator.
  void Command(int id) { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 1), 0); }
};

// Forum 15 is Favorites. The .dat file holds the stored texts one after another. Each index line
// is subject, author, date, the favourite's number counted from 0, its offset counted from 1, and
// its length, ended by CR LF.
TEST_F(Favorites, AddingCreatesBothFilesAndNumbersFromZero) {
  const std::string first = Message("Lights", "Anna Svensson", "body one\n");
  const std::string second = Message("Shadows", "Ren\xE9 Dubois", "body two\n");
  WriteForum(3, {first, second});
  ASSERT_TRUE(Start());
  Show(3, 0);
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "Favorite Added!");
  EXPECT_EQ(boxes.Seen()[0].caption, SORVANE_TITLE);
  EXPECT_EQ(folder_->Read("Forum15.dat"), first);
  // After an add, the clipboard holds the viewer's whole text.
  EXPECT_EQ(edmClipboardGetText(), edmTxtGet(app().Viewer, FALSE));  // the clipboard keeps it
  EXPECT_EQ(folder_->Read("Forum15.idx"),
            "Lights\tAnna Svensson\tJune 07, 2005 03:04 PM\t0\t1\t" +
                std::to_string(first.size()) + "\r\n");

  // The second favourite is numbered 1, and its offset is first.size() + 1. With a first text of
  // 120 bytes, it starts at 121.
  Show(3, 1);
  Command(IDM_ADD_FAVORITE);
  EXPECT_EQ(folder_->Read("Forum15.dat"), first + second);
  const std::string index = folder_->Read("Forum15.idx");
  EXPECT_NE(index.find("Shadows\tRen\xE9 Dubois\tJune 07, 2005 03:04 PM\t1\t" +
                       std::to_string(first.size() + 1) + "\t" + std::to_string(second.size()) +
                       "\r\n"),
            std::string::npos);
}

// Only the selected five bytes are saved. They carry no Subject, From or Date lines, so the first
// three index fields stay empty.
TEST_F(Favorites, ASelectionIsStoredAlone) {
  WriteForum(3, {Message("Lights", "Anna", "aaa\nbbb\n"), "x\n"});
  ASSERT_TRUE(Start());
  Show(3, 0);
  SendMessageA(app().Viewer, EDM_SETSEL, 0, 5);  // "Forum"
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);
  EXPECT_EQ(folder_->Read("Forum15.dat"), "Forum");
  EXPECT_EQ(folder_->Read("Forum15.idx"), "\t\t\t0\t1\t5\r\n");
}

// Three adds are tried: one with nothing shown, one from forum 3 and one from Favorites itself.
// Only the second writes anything and shows a box. The index then holds exactly one line: its size
// ends just past its first newline.
TEST_F(Favorites, NothingShownOrAFavoriteIsNotAddedAgain) {
  WriteForum(3, {Message("Lights", "Anna", "x\n"), "y\n"});
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);  // nothing shown
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  Show(15, 0);
  Command(IDM_ADD_FAVORITE);  // from the Favorites list itself
  EXPECT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(folder_->Read("Forum15.idx").size(), folder_->Read("Forum15.idx").find('\n') + 1);
}

// Deleting row 1 removes "B" from the data file. "C" is renumbered 1 and moved to offset
// texts[0].size() + 1. The list is opened again with two topics, and the viewer is emptied.
TEST_F(Favorites, DeletingTheMiddleOneCompactsAndListsAgain) {
  const std::string texts[] = {Message("A", "a", "1111\n"), Message("B", "b", "22\n"),
                               Message("C", "c", "333333\n")};
  WriteForum(3, {texts[0], texts[1], texts[2]});
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  for (int i = 0; i < 3; ++i) {
    Show(3, i);
    Command(IDM_ADD_FAVORITE);
  }
  Show(15, 1);
  Command(IDM_DELETE_FAVORITE);
  EXPECT_EQ(boxes.Seen().back().text, "Favorite Deleted!");
  EXPECT_EQ(folder_->Read("Forum15.dat"), texts[0] + texts[2]);
  EXPECT_NE(folder_->Read("Forum15.idx").find("C\tc\tJune 07, 2005 03:04 PM\t1\t" +
                                              std::to_string(texts[0].size() + 1) + "\t"),
            std::string::npos);
  EXPECT_EQ(app().Topics.Last(), 1);
  EXPECT_EQ(WindowText(app().SortButtons[0]), "2 Topic(s)");
  EXPECT_EQ(edmTxtGet(app().Viewer, FALSE), "");
}

// Two boxes are expected, one for the add and one for the delete. Removing both files must not
// lead to an open error for the now empty forum.
TEST_F(Favorites, DeletingTheOnlyOneRemovesBothFiles) {
  WriteForum(3, {Message("A", "a", "x\n"), "y\n"});
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  Show(15, 0);
  Command(IDM_DELETE_FAVORITE);
  EXPECT_FALSE(folder_->Exists("Forum15.idx"));
  EXPECT_FALSE(folder_->Exists("Forum15.dat"));
  // The emptied Favorites forum is listed empty: no box saying it could not be opened, and no
  // deleted row left on show.
  ASSERT_EQ(boxes.Seen().size(), 2u);
  EXPECT_EQ(boxes.Seen()[1].text, "Favorite Deleted!");
  EXPECT_EQ(app().Topics.Count(), 0);
  EXPECT_EQ(WindowText(app().SortButtons[0]), "0 Topic(s)");
}

// Forum 3 is shown when Delete is sent, so no box appears and the Favorites files stay.
TEST_F(Favorites, DeleteOutsideFavoritesDoesNothing) {
  WriteForum(3, {Message("A", "a", "x\n"), "y\n"});
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  Command(IDM_DELETE_FAVORITE);  // the shown topic is not a favourite
  EXPECT_EQ(boxes.Seen().size(), 1u);
  EXPECT_TRUE(folder_->Exists("Forum15.dat"));
}

// Favourites written with LF line ends (by another program, say): deleting one keeps the
// others, and the file is written back with CR LF.
TEST_F(Favorites, DeletingFromAnIndexWithLfLineEndsKeepsTheOthers) {
  // Windows file names ignore case, so "FORUM15.DAT" and "Forum15.dat" are the same file. Deleting
  // entry 0 (offset 1, 4 bytes) moves the others down by 4. Offsets 5 and 7 become 1 and 3, and
  // the numbers become 0 and 1.
  folder_->Write("FORUM15.DAT", "AAAABBCCCCCC");
  folder_->Write("FORUM15.IDX",
                 "s0\ta0\td0\t0\t1\t4\ns1\ta1\td1\t1\t5\t2\ns2\ta2\td2\t2\t7\t6\n");
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(15, 0);
  Command(IDM_DELETE_FAVORITE);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "Favorite Deleted!");
  EXPECT_EQ(folder_->Read("FORUM15.IDX"), "s1\ta1\td1\t0\t1\t2\r\ns2\ta2\td2\t1\t3\t6\r\n");
  EXPECT_EQ(folder_->Read("FORUM15.DAT"), "BBCCCCCC");
  EXPECT_EQ(WindowText(app().SortButtons[0]), "2 Topic(s)");
}

// A last index line without its CR LF is ended before the next favourite, which is listed.
TEST_F(Favorites, AddingAfterAnUnterminatedLineListsTheNewOne) {
  // The existing index line lacks its CR LF. If nothing ended it first, the new entry would run
  // into that line.
  WriteForum(3, {Message("New", "n", "x\n"), "y\n"});
  folder_->Write("FORUM15.DAT", "AAAA");
  folder_->Write("FORUM15.IDX", "s0\ta0\td0\t0\t1\t4");
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "Favorite Added!");
  OpenForum(app(), 15);
  ASSERT_EQ(app().Topics.Count(), 2);
  EXPECT_EQ(app().Topics.Row(1).subject, "New");
  EXPECT_EQ(app().Topics.Row(1).number, 1);
}

// A favourite from a UTF-8 forum keeps every character behind the mark on its subject; one from
// a Windows-1252 forum beside it is stored as ever. Both are listed and shown whole.
TEST_F(Favorites, AUtf8MessageIsKeptWholeBesideAWindows1252One) {
  // Forums.ini marks forum 3 as UTF-8. That favourite's index fields are preceded by the UTF-8
  // byte order mark, while the Windows-1252 one is stored as plain bytes. Each row keeps its own
  // encoding flag, which sets the viewer's UTF-8 mode when the row is shown.
  const std::string russian = Message("Привет 中文 😀", "Иван 王", "Текст письма\n");
  const std::string western = Message("Caf\xE9", "Ren\xE9", "cr\xE8me\n");
  WriteForum(3, {russian, "y\n"});
  WriteForum(4, {western, "z\n"});
  folder_->Write("Forums.ini", "[Forums]\r\n3=Русский\r\n[Encoding]\r\n3=UTF-8\r\n");
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  Show(4, 0);
  Command(IDM_ADD_FAVORITE);
  ASSERT_EQ(boxes.Seen().size(), 2u);
  EXPECT_EQ(boxes.Seen()[1].text, "Favorite Added!");
  EXPECT_EQ(folder_->Read("Forum15.dat"), russian + western);
  EXPECT_EQ(folder_->Read("Forum15.idx"),
            "\xEF\xBB\xBFПривет 中文 😀\tИван 王\tJune 07, 2005 03:04 PM\t0\t1\t" +
                std::to_string(russian.size()) + "\r\n" +
                "Caf\xE9\tRen\xE9\tJune 07, 2005 03:04 PM\t1\t" +
                std::to_string(russian.size() + 1) + "\t" + std::to_string(western.size()) +
                "\r\n");

  OpenForum(app(), 15);
  ASSERT_EQ(app().Topics.Count(), 2);
  const VListRow first = app().RowAt(0), second = app().RowAt(1);
  EXPECT_EQ(first.topic, "Привет 中文 😀");
  EXPECT_EQ(first.name, "Иван 王");
  EXPECT_TRUE(first.utf8);
  EXPECT_EQ(second.topic, "Caf\xE9");
  EXPECT_FALSE(second.utf8);
  Show(15, 0);
  EXPECT_EQ(SendMessageA(app().Viewer, EDM_GETUTF8MODE, 0, 0), 1);
  EXPECT_NE(edmTxtGet(app().Viewer, FALSE).find("Subject: Привет 中文 😀"), std::string::npos);
  Show(15, 1);
  EXPECT_EQ(SendMessageA(app().Viewer, EDM_GETUTF8MODE, 0, 0), 0);
  EXPECT_NE(edmTxtGet(app().Viewer, FALSE).find("Subject: Caf\xE9"), std::string::npos);
}

// A message that could not be read is not saved, and with nothing shown no file is made.
TEST_F(Favorites, UnreadableOrNothingShownSavesNothing) {
  // Row 0's offset is -100, so its text cannot be read, while row 1 is valid. The first add and
  // delete have nothing shown and must show no box.
  folder_->Write("FORUM3.DAT", "0123456789");
  folder_->Write("FORUM3.IDX", "s\ta\td\t0\t-100\t5\ns2\ta\td\t1\t1\t5\n");
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);  // nothing shown
  Command(IDM_DELETE_FAVORITE);
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_FALSE(folder_->Exists("FORUM15.IDX"));
  EXPECT_FALSE(folder_->Exists("FORUM15.DAT"));

  // Adding the unreadable row shows one error box and leaves the Favorites files absent, not
  // empty.
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text,
            "The favorite could not be saved: the shown message could not be read.");
  EXPECT_FALSE(folder_->Exists("FORUM15.IDX"));
  EXPECT_FALSE(folder_->Exists("FORUM15.DAT"));
}

// The Favorites files live in the archive folder, whatever the working directory is (the
// tests run from C:\).
TEST_F(Favorites, FavouritesGoToTheArchiveFolder) {
  WriteForum(3, {Message("Here", "h", "x\n"), "y\n"});
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Show(3, 0);
  Command(IDM_ADD_FAVORITE);
  EXPECT_TRUE(folder_->Exists("FORUM15.IDX"));
  EXPECT_EQ(GetFileAttributesA("C:\\FORUM15.IDX"), INVALID_FILE_ATTRIBUTES);
  OpenForum(app(), 15);
  ASSERT_EQ(app().Topics.Count(), 1);
  EXPECT_EQ(app().Topics.Row(0).subject, "Here");
}

// An index that cannot be read refuses both commands and changes nothing.
TEST_F(Favorites, AnUnreadableIndexRefusesAndChangesNothing) {
  WriteForum(3, {Message("A", "a", "x\n"), "y\n"});
  folder_->Write("FORUM15.IDX", "s0\ta0\td0\t0\t1\t4\r\n");
  folder_->Write("FORUM15.DAT", "AAAA");
  ASSERT_TRUE(Start());
  Show(3, 0);
  // Share mode 0 keeps the index open exclusively, so the program's own read of it fails while the
  // add runs. The handle is closed before the files are checked.
  HANDLE lock = CreateFileA(folder_->File("FORUM15.IDX").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);
  CloseHandle(lock);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_NE(boxes.Seen()[0].text.find("could not be read, so nothing was changed"),
            std::string::npos);
  EXPECT_EQ(folder_->Read("FORUM15.DAT"), "AAAA");
}

}  // namespace
}  // namespace sorvane::testing
