// The host window of the topic list tests.
#include "vlist_fixture.h"

#include "win_test_support.h"

namespace sorvane::testing {

// Builds the topic list fixture: SetUp makes a host window holding one list and a button, records
// the codes of the list's WM_COMMAND notifications in a file-level vector, and answers its
// WM_CTLCOLORLISTBOX with a brush tests can set. ShowRows feeds rows, Settle paints and
// dispatches, and TakeNotes and CountNotes read what was recorded.
const char kForumThree[] = "2001 - mx4-l";
const char kForumFifteen[] = "Favorites";

namespace {

std::vector<WORD> g_notes;
HBRUSH g_listBrush = nullptr;

}  // namespace

void SetHostListBrush(HBRUSH brush) { g_listBrush = brush; }

void VListTest::SetUp() {
  // Both globals are reset first so that one test's notes or brush never reach the next test.
  g_notes.clear();
  g_listBrush = nullptr;
  hostWindow_ = std::make_unique<HostWindow>("Topic list", 20, 20, 520, 300);
  host_ = hostWindow_->Handle();
  ASSERT_NE(host_, nullptr);
  list_ = CreateVList32(host_, kListId, 0, 0, kListWidth + GetSystemMetrics(SM_CXVSCROLL),
                        kRowHeight * kVisibleRows, FALSE);
  ASSERT_NE(list_, nullptr);
  hostWindow_->Watch([list = list_](HWND, UINT message, WPARAM wParam,
                                    LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_COMMAND && LOWORD(wParam) == kListId &&
        reinterpret_cast<HWND>(lParam) == list) {
      g_notes.push_back(HIWORD(wParam));
      return 0;
    }
    if (message == WM_CTLCOLORLISTBOX && reinterpret_cast<HWND>(lParam) == list)
      return reinterpret_cast<LRESULT>(g_listBrush);
    return std::nullopt;
  });
  // Sixteen slots, all null except 3 and 15, which is why other forum numbers paint empty cells.
  const char* names[16] = {};
  names[3] = kForumThree;
  names[15] = kForumFifteen;
  Send(VLM_SETFORUMNAMES, reinterpret_cast<WPARAM>(names), 16);
  button_ = CreateWindowExA(0, "BUTTON", "Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 200, 80,
                            24, host_, reinterpret_cast<HMENU>(kButtonId),
                            GetModuleHandleA(nullptr), nullptr);
  DrainMessages();
  // Drops the notifications caused by creation and the first paint, so tests start counting from
  // nothing.
  g_notes.clear();
}

void VListTest::TearDown() {
  // Destroying the host destroys the list and the button with it.
  hostWindow_.reset();
  host_ = nullptr;
}

void VListTest::ShowRows(int count) {
  rows_.clear();
  for (int i = 0; i < count; ++i)
    rows_.push_back("Topic " + std::to_string(i) + "\tName " + std::to_string(i) +
                    "\tJanuary 05, 2003 09:15 PM\t" + std::to_string(i + 1) + "\t1\t10\t15");
  // The last index is passed, not the count: 100 rows send 99, and an empty list sends -1.
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), count - 1);
  Send(VLM_REFRESH);
  Settle();
}

void VListTest::Key(WPARAM key) { Send(WM_KEYDOWN, key, 1); }

void VListTest::Scroll(WORD request, WORD position) {
  Send(WM_VSCROLL, MAKEWPARAM(request, position), 0);
  Settle();
}

void VListTest::Settle() {
  UpdateWindow(list_);
  DrainMessages();
}

SCROLLINFO VListScrollInfo(HWND list) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  return info;
}

PixelCapture VListTest::Render() {
  RECT client;
  GetClientRect(list_, &client);
  return DrawPixels(client.right, client.bottom, [this](HDC dc) { PaintVList(list_, dc); });
}

std::vector<WORD> VListTest::TakeNotes() {
  std::vector<WORD> notes;
  // The swap leaves the recorded notes empty; CountNotes only reads them.
  notes.swap(g_notes);
  return notes;
}

int VListTest::CountNotes(WORD code) {
  int n = 0;
  for (WORD c : g_notes) n += c == code;
  return n;
}

}  // namespace sorvane::testing
