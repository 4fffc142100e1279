// Adding the shown message to Favorites and deleting the shown favourite.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "archive/message_view.h"
#include "archive/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

std::string Message(const std::string& subject, const std::string& author, const char* body) {
  return "Forum:   mx4-l\nNumber:  1\nSubject: " + subject + "\nFrom:    " + author +
         ", someone@example.com\nDate:    June 07, 2005 03:04 PM\n\n" + body;
}

class Favorites : public MainWindowTest {
 protected:
  void Show(int forum, int row) {
    OpenForum(forum);
    SendMessageA(g_app.TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic();
  }
  void Command(int id) { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 1), 0); }
};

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
  EXPECT_EQ(boxes.Seen()[0].caption, "Sorvane 11.29.08");
  EXPECT_EQ(folder_->Read("Forum15.dat"), first);
  EXPECT_EQ(edmClipboardGetText(), edmTxtGet(g_app.Viewer, FALSE));  // the clipboard keeps it
  EXPECT_EQ(folder_->Read("Forum15.idx"),
            "Lights\tAnna Svensson\tJune 07, 2005 03:04 PM\t0\t1\t" +
                std::to_string(first.size()) + "\r\n");

  Show(3, 1);
  Command(IDM_ADD_FAVORITE);
  EXPECT_EQ(folder_->Read("Forum15.dat"), first + second);
  const std::string index = folder_->Read("Forum15.idx");
  EXPECT_NE(index.find("Shadows\tRen\xE9 Dubois\tJune 07, 2005 03:04 PM\t1\t" +
                       std::to_string(first.size() + 1) + "\t" + std::to_string(second.size()) +
                       "\r\n"),
            std::string::npos);
}

TEST_F(Favorites, ASelectionIsStoredAlone) {
  WriteForum(3, {Message("Lights", "Anna", "aaa\nbbb\n"), "x\n"});
  ASSERT_TRUE(Start());
  Show(3, 0);
  SendMessageA(g_app.Viewer, EDM_SETSEL, 0, 5);  // "Forum"
  MessageBoxWatcher boxes;
  Command(IDM_ADD_FAVORITE);
  EXPECT_EQ(folder_->Read("Forum15.dat"), "Forum");
  EXPECT_EQ(folder_->Read("Forum15.idx"), "\t\t\t0\t1\t5\r\n");
}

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
  EXPECT_EQ(g_app.TopicLast, 1);
  EXPECT_EQ(WindowText(g_app.SortButtons[0]), "2 Topic(s)");
  EXPECT_EQ(edmTxtGet(g_app.Viewer, FALSE), "");
}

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
  ASSERT_EQ(boxes.Seen().size(), 3u);
  EXPECT_EQ(boxes.Seen()[1].text, "Favorite Deleted!");
  EXPECT_EQ(boxes.Seen()[2].caption, "Sorry!");
}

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

}  // namespace
}  // namespace sorvane::testing
