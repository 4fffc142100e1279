// The dialogs' test fixture: the main window's parts and a shown message.
#include "dialog_fixture.h"

#include <commctrl.h>

#include "controls/vlist/vlist.h"
#include "ui/control_ids.h"

namespace sorvane::testing {

HWND DialogTest::Viewer() const { return GetDlgItem(main_, IDC_VIEWER); }

HWND DialogTest::TopicList() const {
  return GetDlgItem(GetDlgItem(main_, IDC_LIST_PANEL), IDC_TOPIC_LIST);
}

HWND DialogTest::QueryEdit() const { return GetWindow(GetDlgItem(main_, IDC_QUERY), GW_CHILD); }

HWND DialogTest::Status() const { return GetDlgItem(main_, IDC_STATUS); }

HWND DialogTest::WordWrapBox() const { return GetDlgItem(main_, IDC_WORDWRAP); }

HWND DialogTest::MainToolTip() const {
  const std::vector<HWND> tips = OwnedWindows(main_, TOOLTIPS_CLASSA);
  return tips.size() == 1 ? tips.front() : nullptr;
}

void DialogTest::StartWithMessage(bool wordWrap) {
  if (wordWrap) WriteIni("[Program]\r\nWordWrap=1\r\n");
  WriteForum(3, {"first message with a few words in it\n", "second message\n"});
  ASSERT_TRUE(StartShown());
  ShowRow(3, 0);
}

void DialogTest::ShowRow(int forum, int row) {
  // A key released in the forum list lists the selected forum; one of the arrow keys released
  // in the topic list shows the selected row.
  HWND forums = GetDlgItem(main_, IDC_FORUM_LIST);
  SendMessageA(forums, LB_SETCURSEL, forum - 1, 0);
  SendMessageA(forums, WM_KEYUP, VK_DOWN, 0);
  SendMessageA(TopicList(), VLM_SETCURSEL, row, 0);
  SendMessageA(TopicList(), WM_KEYUP, VK_DOWN, 0);
  DrainMessages();
}

void DialogTest::Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  DrainMessages();
}

void DialogTest::WhileRunFromButton(int id, const char* caption,
                                    const std::function<void(HWND)>& act) {
  EXPECT_TRUE(WhileModal(
      [&] { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }, caption, act))
      << "the modal loop never ran";
  DrainMessages();
}

void DialogTest::RunFromButton(int id, const char* caption) {
  bool ownerDisabled = false;
  WhileRunFromButton(id, caption, [&](HWND dialog) {
    EXPECT_TRUE(dialog) << caption;
    ownerDisabled = !IsWindowEnabled(main_);
    // Escape reaches the dialog as Cancel through the dialog manager.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  EXPECT_TRUE(ownerDisabled) << caption;
  EXPECT_FALSE(ThreadWindow(caption));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetFocus(), QueryEdit());
}

}  // namespace sorvane::testing
