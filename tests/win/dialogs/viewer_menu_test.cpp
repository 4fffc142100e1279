// The viewer's context menu in the real main window: its items from the viewer, clipboard,
// topic list and Favorites index; a real right click tracks it and its command arrives.
#include <windows.h>

#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "dialog_fixture.h"
#include "dialogs/viewer_context_menu.h"

namespace sorvane::testing {
namespace {

struct MenuLine {
  std::string caption;  // "-" for a separator
  bool greyed;
};

std::vector<MenuLine> Lines(HMENU menu) {
  std::vector<MenuLine> lines;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    char text[80] = {};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    lines.push_back({(state & MF_SEPARATOR) ? "-" : text, (state & MF_GRAYED) != 0});
  }
  return lines;
}

void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

// Watches the menu a right click tracks: records its lines when it opens, then sends it KEY
// (a character chooses the item with that mnemonic; 0 closes it with Escape).
class MenuWatcher {
 public:
  explicit MenuWatcher(char key) : key_(key) {
    watcher_ = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
  }
  ~MenuWatcher() {
    UnhookWindowsHookEx(hook_);
    watcher_ = nullptr;
  }
  std::vector<MenuLine> lines;
  int opened = 0;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    MenuWatcher* w = watcher_;
    if (code == HC_ACTION && w) {
      if (m->message == WM_INITMENUPOPUP) {
        ++w->opened;
        w->lines = Lines(reinterpret_cast<HMENU>(m->wParam));
        w->pending_ = true;
      } else if (m->message == WM_ENTERIDLE && m->wParam == MSGF_MENU && w->pending_) {
        w->pending_ = false;
        HWND menuWindow = reinterpret_cast<HWND>(m->lParam);
        if (w->key_)
          PostMessageA(menuWindow, WM_CHAR, static_cast<WPARAM>(w->key_), 0);
        else
          PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static MenuWatcher* watcher_;
  HHOOK hook_;
  char key_;
  bool pending_ = false;
};

MenuWatcher* MenuWatcher::watcher_ = nullptr;

class ViewerMenu : public DialogTest {
 protected:
  std::vector<MenuLine> Built() {
    HMENU menu = BuildViewerMenu(Viewer());
    if (!menu) return {};
    std::vector<MenuLine> lines = Lines(menu);
    DestroyMenu(menu);
    return lines;
  }
  void RightClick() {
    SendMessageA(Viewer(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
    DrainMessages();
  }
};

std::string Greying(const std::vector<MenuLine>& lines) {
  std::string marks;
  for (const MenuLine& l : lines) marks += l.caption == "-" ? '|' : l.greyed ? 'G' : '-';
  return marks;
}

TEST_F(ViewerMenu, AShownMessageWithoutSelection) {
  StartWithMessage();
  EmptyTheClipboard();
  const auto lines = Built();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].caption, "  Nothing to Undo   \tCtrl + Z");
  EXPECT_EQ(lines[1].caption, "  Nothing to Redo   \tCtrl + Y");
  EXPECT_EQ(lines[3].caption, "Cu&t\tCtrl + X");
  EXPECT_EQ(lines[4].caption, "&Copy all\tCtrl + C");
  EXPECT_EQ(lines[5].caption, "Paste\tCtrl + V");
  EXPECT_EQ(lines[6].caption, "Delete\tDelete");
  EXPECT_EQ(lines[8].caption, "Print All\tCtrl + P");
  EXPECT_EQ(lines[10].caption, "Delete Favorite\tCtrl + D");
  EXPECT_EQ(lines[11].caption, "Add to Favorites\tCtrl + B");
  EXPECT_EQ(lines[13].caption, "Select All\tCtrl + A");
  EXPECT_EQ(lines[15].caption, "Import mail...\tCtrl + I");
  //                 undo redo | cut copy paste del | print | delfav addfav | all | import
  EXPECT_EQ(Greying(lines), "GG|G-GG|-|G-|-|-");
}

TEST_F(ViewerMenu, SelectionClipboardAndTypingChangeTheItems) {
  StartWithMessage();
  SendMessageA(Viewer(), EDM_SETSEL, 0, 5);
  edmClipboardSetText("some text");
  auto lines = Built();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[4].caption, "&Copy selection\tCtrl + C");
  EXPECT_EQ(lines[8].caption, "Print selection\tCtrl + P");
  EXPECT_EQ(Greying(lines), "GG|----|-|G-|-|-");

  SendMessageA(Viewer(), EDM_SETSEL, 0, 0);
  SetFocus(Viewer());
  SendMessageA(Viewer(), WM_CHAR, 'x', 0);
  lines = Built();
  EXPECT_EQ(lines[0].caption, "Undo  Input text   \tCtrl + Z");
  EXPECT_FALSE(lines[0].greyed);
  EXPECT_TRUE(lines[1].greyed);
  SendMessageA(Viewer(), EDM_UNDO, 0, 1);
  lines = Built();
  EXPECT_EQ(lines[1].caption, "Redo  Input text   \tCtrl + Y");
  EXPECT_FALSE(lines[1].greyed);
}

TEST_F(ViewerMenu, FavoritesCanBeDeletedOnlyWhileOneIsShown) {
  WriteForum(15, {"a favourite\n"});
  StartWithMessage();
  EmptyTheClipboard();
  EXPECT_EQ(Greying(Built()), "GG|G-GG|-|G-|-|-");  // forum 3: add, not delete
  ShowRow(15, 0);
  EXPECT_EQ(Greying(Built()), "GG|G-GG|-|-G|-|-");
  // A last line without its line end is a favourite all the same; an empty index is none.
  folder_->Write("Forum15.idx", "no line end");
  EXPECT_EQ(Greying(Built()), "GG|G-GG|-|-G|-|-");
  folder_->Write("Forum15.idx", "");
  EXPECT_EQ(Greying(Built()), "GG|G-GG|-|GG|-|-");
  DeleteFileA(folder_->File("Forum15.idx").c_str());
  EXPECT_EQ(Greying(Built()), "GG|G-GG|-|GG|-|-");
}

TEST_F(ViewerMenu, NoSelectedTopicNoMenu) {
  StartWithMessage();
  SendMessageA(TopicList(), VLM_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ASSERT_EQ(SendMessageA(TopicList(), VLM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(BuildViewerMenu(Viewer()), nullptr);
  MenuWatcher watcher(0);
  SetFocus(QueryEdit());
  RightClick();
  EXPECT_EQ(watcher.opened, 0);
  EXPECT_EQ(GetFocus(), Viewer());
}

TEST_F(ViewerMenu, ARightClickTracksTheMenuAndItsCommandReachesTheMainWindow) {
  StartWithMessage();
  EmptyTheClipboard();
  // The same menu whether or not the viewer had the focus; the viewer has it afterwards.
  for (HWND before : {QueryEdit(), Viewer()}) {
    SetFocus(before);
    MenuWatcher watcher(0);
    RightClick();
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_EQ(Greying(watcher.lines), "GG|G-GG|-|G-|-|-");
    EXPECT_EQ(GetFocus(), Viewer());
  }
  EXPECT_EQ(edmClipboardGetText(), "");

  // "&Copy all" by its mnemonic: the command copies the whole message.
  SetFocus(QueryEdit());
  MenuWatcher watcher('c');
  RightClick();
  EXPECT_EQ(watcher.opened, 1);
  EXPECT_EQ(edmClipboardGetText(), edmTxtGet(Viewer(), FALSE));
  EXPECT_NE(edmClipboardGetText(), "");
}

}  // namespace
}  // namespace sorvane::testing
