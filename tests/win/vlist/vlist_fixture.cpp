// The host window of the topic list tests.
#include "vlist_fixture.h"

#include "win_test_support.h"

namespace sorvane::testing {

namespace {

constexpr char kHostClass[] = "VListTestHost";

std::vector<WORD> g_notes;
HBRUSH g_listBrush = nullptr;
HWND g_expectedList = nullptr;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kListId && reinterpret_cast<HWND>(lParam) == g_expectedList)
        g_notes.push_back(HIWORD(wParam));
      return 0;
    case WM_CTLCOLORLISTBOX:
      if (reinterpret_cast<HWND>(lParam) == g_expectedList)
        return reinterpret_cast<LRESULT>(g_listBrush);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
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

COLORREF ListPixels::At(int x, int y) const {
  DWORD p = bits[static_cast<size_t>(y) * width + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool ListPixels::Has(const RECT& area, COLORREF colour) const {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (At(x, y) == colour) return true;
  return false;
}

void SetHostListBrush(HBRUSH brush) { g_listBrush = brush; }

void VListTest::SetUp() {
  RegisterHost();
  g_notes.clear();
  g_listBrush = nullptr;
  host_ = CreateWindowExA(0, kHostClass, "Topic list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                          520, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host_, nullptr);
  list_ = CreateVList32(host_, kListId, 0, 0, kListWidth + GetSystemMetrics(SM_CXVSCROLL),
                        kRowHeight * kVisibleRows, FALSE);
  ASSERT_NE(list_, nullptr);
  g_expectedList = list_;
  button_ = CreateWindowExA(0, "BUTTON", "Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 200, 80,
                            24, host_, reinterpret_cast<HMENU>(kButtonId),
                            GetModuleHandleA(nullptr), nullptr);
  DrainMessages();
  g_notes.clear();
}

void VListTest::TearDown() {
  if (host_) DestroyWindow(host_);
  DrainMessages();
  g_expectedList = nullptr;
}

void VListTest::ShowRows(int count) {
  rows_.clear();
  for (int i = 0; i < count; ++i)
    rows_.push_back("Topic " + std::to_string(i) + "\tName " + std::to_string(i) +
                    "\tJanuary 05, 2003 09:15 PM\t" + std::to_string(i + 1) + "\t1\t10\t15");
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

ListPixels DrawPixels(int width, int height, const std::function<void(HDC)>& draw) {
  ListPixels pixels;
  pixels.width = width;
  pixels.height = height;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return pixels;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  GdiFlush();
  const DWORD* p = static_cast<const DWORD*>(bits);
  pixels.bits.assign(p, p + static_cast<size_t>(width) * height);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

SCROLLINFO VListScrollInfo(HWND list) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  return info;
}

ListPixels VListTest::Render() {
  RECT client;
  GetClientRect(list_, &client);
  return DrawPixels(client.right, client.bottom, [this](HDC dc) { PaintVList(list_, dc); });
}

std::vector<WORD> VListTest::TakeNotes() {
  std::vector<WORD> notes;
  notes.swap(g_notes);
  return notes;
}

int VListTest::CountNotes(WORD code) {
  int n = 0;
  for (WORD c : g_notes) n += c == code;
  return n;
}

}  // namespace sorvane::testing
