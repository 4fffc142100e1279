// A forum whose data file is larger than 4 GiB, in the program: a message past 2 GiB and one
// past 4 GiB are listed, shown, found by a search and added to Favorites. The data file is
// sparse (its messages far apart), so that no gigabytes are written.
#include <windows.h>
#include <winioctl.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/message_view.h"
#include "app/search_session.h"
#include "app/topic_listing.h"
#include "archive/index_line.h"
#include "archive/message_display.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "ui/control_ids.h"
#include "ui/window_text.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

struct Placed {
  int64_t offset;  // 1-based
  std::string subject;
  std::string text;
};

const std::vector<Placed>& Messages() {
  static const std::vector<Placed> messages = {
      {1, "Near", "Forum:   big\nNumber:  1\nSubject: Near\nFrom:    Ann\nDate:    d\n\nnear\n"},
      {(int64_t{1} << 31) + 5, "Past two",
       "Forum:   big\nNumber:  2\nSubject: Past two\nFrom:    Bo\nDate:    d\n\nfar marker\n"},
      {(int64_t{1} << 32) + 9, "Past four",
       "Forum:   big\nNumber:  3\nSubject: Past four\nFrom:    Cy\nDate:    d\n\nfarther marker\n"},
  };
  return messages;
}

class LargeForum : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    HANDLE file = CreateFileA(folder_->File("FORUM6.DAT").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Where the file system can, the holes take no room (a system that cannot writes zeros).
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    std::string index;
    for (const Placed& m : Messages()) {
      LARGE_INTEGER at;
      at.QuadPart = m.offset - 1;
      DWORD written = 0;
      ASSERT_TRUE(SetFilePointerEx(file, at, nullptr, FILE_BEGIN));
      ASSERT_TRUE(WriteFile(file, m.text.data(), static_cast<DWORD>(m.text.size()), &written,
                            nullptr));
      index += FormatIndexLine(IndexEntry{m.subject, "Someone", "May 01, 2004 10:00 AM", 1,
                                          m.offset, static_cast<int64_t>(m.text.size())}) +
               "\n";
    }
    CloseHandle(file);
    folder_->Write("FORUM6.IDX", index);
  }

  void Show(int row) {
    SendMessageA(app().TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic(app());
  }
};

TEST_F(LargeForum, MessagesPastTwoAndFourGigabytesAreListedShownFoundAndKept) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(OpenForum(app(), 6));
  ASSERT_EQ(app().Topics.Count(), 3);
  for (int row = 0; row < 3; ++row) {
    const Placed& m = Messages()[static_cast<size_t>(row)];
    EXPECT_EQ(app().Topics.Row(row).offset, m.offset);
    Show(row);
    EXPECT_EQ(edmTxtGet(app().Viewer, FALSE), MessageDisplayText(m.text)) << row;
  }

  // The message past 4 GiB goes to Favorites as it was shown.
  {
    MessageBoxWatcher boxes;
    SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDM_ADD_FAVORITE, 1), 0);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "Favorite Added!");
  }
  EXPECT_EQ(folder_->Read("FORUM15.DAT"), Messages()[2].text);

  // A whole-message search of the forum finds both far messages, in index order.
  SetWindowTextA(app().Query, "marker");
  SendMessageA(app().MatchMode, CB_SETCURSEL, 0, 0);
  SendMessageA(app().SearchField, CB_SETCURSEL, 0, 0);
  SendMessageA(app().Scope, CB_SETCURSEL, 6, 0);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Count(), 2);
  EXPECT_EQ(app().Topics.Row(0).subject, "Past two");
  EXPECT_EQ(app().Topics.Row(1).subject, "Past four");
  EXPECT_EQ(WindowText(app().Status), "");  // nothing was skipped
}

}  // namespace
}  // namespace sorvane::testing
