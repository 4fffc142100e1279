// The host window of the editor tests.
#include "edit_fixture.h"

#include <commctrl.h>

#include "controls/edit/edm32edit_state_win.h"
#include "win_test_support.h"

namespace sorvane::testing {

void EditTest::SetUp() {
  // Away from the other suites' windows and the places where they put the real cursor.
  hostWindow_ = std::make_unique<HostWindow>("Editor", 620, 560, 640, 420);
  host_ = hostWindow_->Handle();
  ASSERT_NE(host_, nullptr);
  hostWindow_->Watch([this](HWND, UINT message, WPARAM wParam,
                            LPARAM lParam) -> std::optional<LRESULT> {
    switch (message) {
      case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && static_cast<int>(header->idFrom) == kEditId &&
            static_cast<int>(wParam) == kEditId)
          notes_.push_back(static_cast<int>(header->code));
        return 0;
      }
      case EDMN_UPDATE:
        ++updates_;
        return 0;
      case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == edit_) commands_.push_back(HIWORD(wParam));
        return 0;
    }
    return std::nullopt;
  });
  // 20 lines of 15 pixels and about 60 columns beside the scroll bars.
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  edit_ = CreateEdm32edit(host_, kEditId, 0, 0, 15 + 60 * kCharWidth + bar,
                          20 * kLineHeight + bar,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, 0, FALSE);
  ASSERT_NE(edit_, nullptr);
  DrainMessages();
  TakeNotes();
  updates_ = 0;
  commands_.clear();
}

void EditTest::TearDown() {
  ReleaseKeys();
  hostWindow_.reset();
  host_ = nullptr;
}

void EditTest::SetText(const std::string& text) {
  edmTxtSet(edit_, text);
  SetFocus(edit_);
  DrainMessages();
  TakeNotes();
}

void EditTest::Caret(int col, int line) {
  Send(EDM_SETCARETPOS, 0);
  Send(EDM_MOVECARET, col, line);
}

EdmState& EditTest::State() { return EdmWindowFrom(edit_)->st; }

void EditTest::HoldKeys(std::initializer_list<int> held) { SetKeysHeld(held, true); }

void EditTest::ReleaseKeys() {
  SetKeysHeld({VK_SHIFT, VK_CONTROL, VK_LBUTTON, VK_LSHIFT, VK_LCONTROL}, false);
}

void EditTest::Key(WPARAM key, std::initializer_list<int> held) {
  {
    HeldKeys keys(held);
    Send(WM_KEYDOWN, key, 1);
  }
  Send(WM_KEYUP, key, 0xC0000001);
}

void EditTest::Mouse(UINT message, int x, int y, WPARAM keys) {
  PostMessageA(edit_, message, keys, MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                                                static_cast<WORD>(static_cast<short>(y))));
  DrainMessages();
  // The test feeds the mouse itself; a capture held by the control would take the shared
  // desktop's real mouse away from the other suites that run at the same time.
  if (GetCapture() == edit_) ReleaseCapture();
}

std::vector<COLORREF> EditTest::Paint(int& width, int& height) {
  UpdateWindow(edit_);
  RECT client = {};
  GetClientRect(edit_, &client);
  width = client.right;
  height = client.bottom;
  PixelCapture capture(width, height);
  PaintEdm32edit(edit_, capture.Dc());
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(capture.At(x, y));
  return pixels;
}

std::vector<int> EditTest::TakeNotes() {
  std::vector<int> notes;
  notes.swap(notes_);
  return notes;
}

}  // namespace sorvane::testing
