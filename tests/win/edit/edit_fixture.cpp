// The host window of the editor tests.
#include "edit_fixture.h"

#include <commctrl.h>

#include "controls/edit/edm32edit_state_win.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

constexpr char kHostClass[] = "EditTestHost";
EditTest* g_test = nullptr;
std::vector<int> g_notes;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && static_cast<int>(header->idFrom) == kEditId && static_cast<int>(wParam) == kEditId)
        g_notes.push_back(static_cast<int>(header->code));
      return 0;
    }
    case EDMN_UPDATE:
      return 0;
    case WM_COMMAND:
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Counts what reaches the host through a second procedure in front of the first.
WNDPROC g_hostProc = nullptr;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_test && message == EDMN_UPDATE) ++g_test->updates_;
  if (g_test && message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == g_test->edit_)
    g_test->commands_.push_back(HIWORD(wParam));
  return CallWindowProcA(g_hostProc, window, message, wParam, lParam);
}

void RegisterHost() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kHostClass;
  RegisterClassA(&wc);
}

}  // namespace

void EditTest::SetUp() {
  RegisterHost();
  g_notes.clear();
  // Away from the other suites' windows and the places where they put the real cursor.
  host_ = CreateWindowExA(0, kHostClass, "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 620, 560,
                          640, 420, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host_, nullptr);
  g_hostProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(host_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
  g_test = this;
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
  g_test = nullptr;
  if (host_) DestroyWindow(host_);
  DrainMessages();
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

void EditTest::HoldKeys(std::initializer_list<int> held) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (int k : held) keys[k] |= 0x80;
  SetKeyboardState(keys);
}

void EditTest::ReleaseKeys() {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (int k : {VK_SHIFT, VK_CONTROL, VK_LBUTTON, VK_LSHIFT, VK_LCONTROL}) keys[k] &= 0x7F;
  SetKeyboardState(keys);
}

void EditTest::Key(WPARAM key, std::initializer_list<int> held) {
  HoldKeys(held);
  Send(WM_KEYDOWN, key, 1);
  ReleaseKeys();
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
  notes.swap(g_notes);
  return notes;
}

}  // namespace sorvane::testing
