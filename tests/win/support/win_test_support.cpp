// Helpers of the Win32 tests.
#include "win_test_support.h"

#include <utility>
#include <vector>

namespace sorvane::testing {

namespace {

// dir must end with a backslash, because names are appended to it directly. Files are deleted,
// subfolders are emptied recursively, and then dir itself is removed. A missing dir leaves nothing
// to do.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Skipping these entries keeps the recursion from climbing to the parent or looping on
      // itself.
      if (name == "." || name == "..") continue;
      std::string path = dir + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path + "\\");
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace

// The folder lies under the working directory at construction, named scratch-<name>. Anything left
// from an earlier run is removed first, so every test starts empty.
ScratchFolder::ScratchFolder(const std::string& name) {
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, cwd);
  path_ = std::string(cwd) + "\\scratch-" + name + "\\";
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

// Replaces the whole file with bytes. Returns quietly when the file cannot be created.
void ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Returns an empty string when the file is missing. The result is cut to the bytes actually read.
std::string ScratchFolder::Read(const std::string& name) const {
  HANDLE file = CreateFileA(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  DWORD size = GetFileSize(file, nullptr);
  std::string bytes(size, '\0');
  DWORD read = 0;
  if (size > 0) ReadFile(file, &bytes[0], size, &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// True for folders as well as files.
bool ScratchFolder::Exists(const std::string& name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// The innermost live watcher. When there is none, boxes get their default button.
MessageBoxWatcher* g_watcher = nullptr;

// Keeps the longest text among Static children, which is taken as the box's message. Returning
// TRUE continues the enumeration.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM lParam) {
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "Static") == 0) {
    std::string text = WindowText(child);
    auto* longest = reinterpret_cast<std::string*>(lParam);
    if (text.size() > longest->size()) *longest = text;
  }
  return TRUE;
}

// A message box is a system dialog with its text in the static 0xFFFF and standard buttons.
bool IsMessageBox(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  // Must be the system dialog class and have the static text child.
  if (lstrcmpA(name, "#32770") != 0 || !GetDlgItem(window, 0xFFFF)) return false;
  // At least one standard button must be present.
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
    if (GetDlgItem(window, id)) return true;
  return false;
}

// When a message box is first activated, it is marked with a property, so a later activation of
// the same box is not answered twice. The answer is the watcher's, else the default button, else
// IDCANCEL. It is posted, so the box's own loop handles the click once that loop runs.
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (IsMessageBox(window) && GetPropA(window, "SorvaneTestSeen") == nullptr) {
      SetPropA(window, "SorvaneTestSeen", reinterpret_cast<HANDLE>(1));
      std::string text;
      EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&text));
      int answer = g_watcher ? g_watcher->Answer() : 0;
      // The low word is the default button id, zero when there is none.
      if (answer == 0) answer = LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0));
      if (answer == 0) answer = IDCANCEL;
      // Records the message text and the box caption, in the order the boxes came.
      if (g_watcher) g_watcher->Seen().push_back({text, WindowText(window)});
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Watchers nest, and each restores the one before it, so they must end in the reverse order of
// their creation.
MessageBoxWatcher::MessageBoxWatcher(int answer) : answer_(answer), previous_(g_watcher) {
  g_watcher = this;
}

MessageBoxWatcher::~MessageBoxWatcher() { g_watcher = previous_; }

// The hook is for this thread only and is never removed.
void InstallMessageBoxHook() {
  SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, GetCurrentThreadId());
}

// Dispatches whatever is queued and returns as soon as the queue is empty; it never waits.
void DrainMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string ClassNameOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    items.push_back(ComboItemText(combo, i));
  }
  return items;
}

std::string ComboSelection(HWND combo) {
  const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) return "<none>";
  return ComboItems(combo).at(static_cast<size_t>(i));
}

namespace {

// Carries the predicate and the results through the LPARAM of the enumeration.
struct WindowSearch {
  std::function<bool(HWND)> matches;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectMatching(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  if (search->matches(window)) search->found.push_back(window);
  return TRUE;
}

// Only top-level windows of the calling thread are enumerated; child windows are not.
std::vector<HWND> ThreadWindows(const std::function<bool(HWND)>& matches) {
  WindowSearch search{matches, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectMatching, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

// Returns the first visible window whose text equals the caption exactly, or null.
HWND ThreadWindow(const char* caption) {
  const std::vector<HWND> found = ThreadWindows(
      [&](HWND w) { return IsWindowVisible(w) && WindowText(w) == caption; });
  return found.empty() ? nullptr : found.front();
}

// Class names are compared without regard to case.
std::vector<HWND> OwnedWindows(HWND owner, const char* className) {
  return ThreadWindows([&](HWND w) {
    return GetWindow(w, GW_OWNER) == owner && lstrcmpiA(ClassNameOf(w).c_str(), className) == 0;
  });
}

namespace {

constexpr char kHostClass[] = "SorvaneTestHost";

}  // namespace

// this is passed as the creation parameter so that Proc can find the object from WM_NCCREATE on.
HostWindow::HostWindow(const char* title, int x, int y, int width, int height, DWORD style) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kHostClass;
  RegisterClassA(&wc);  // once; later calls fail harmlessly
  window_ = CreateWindowExA(0, kHostClass, title, style, x, y, width, height, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
}

HostWindow::~HostWindow() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  DrainMessages();
}

// Before WM_NCCREATE the user data is zero, so those messages go straight to the default
// procedure. WM_NCDESTROY clears both links, so the destructor does not destroy the window again.
// A watcher's answer is returned only when it has a value.
LRESULT CALLBACK HostWindow::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (msg == WM_NCDESTROY && host) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    host->window_ = nullptr;
  } else if (host && host->watcher_) {
    if (std::optional<LRESULT> answer = host->watcher_(window, msg, wParam, lParam)) return *answer;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

void SetKeysHeld(const std::vector<int>& keys, bool held) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  // The high bit marks a key as down. Clearing only that bit keeps the toggle bit.
  for (int k : keys) state[k] = held ? (state[k] | 0x80) : (state[k] & 0x7F);
  SetKeyboardState(state);
}

void SetKeyToggled(int key, bool on) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  // The low bit is the key's toggle state.
  state[key] = on ? (state[key] | 1) : (state[key] & ~1);
  SetKeyboardState(state);
}

void HeldKeys::Set(bool held) { SetKeysHeld(keys_, held); }

namespace {

// The spy this hook feeds; a second MessageSpy replaces the first.
MessageSpy* g_spy = nullptr;

// Records every message whose kind is listed, with its window and parameters. A kind listed twice
// is recorded twice.
LRESULT CALLBACK SpyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_spy) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    for (UINT kind : g_spy->kinds)
      if (sent->message == kind)
        g_spy->seen.push_back({sent->hwnd, sent->message, sent->wParam, sent->lParam});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageSpy::MessageSpy(std::vector<UINT> k)
    : kinds(std::move(k)),
      hook_(SetWindowsHookExA(WH_CALLWNDPROC, SpyHook, nullptr, GetCurrentThreadId())) {
  g_spy = this;
}

// The hook is removed before the pointer is cleared.
MessageSpy::~MessageSpy() {
  UnhookWindowsHookEx(hook_);
  g_spy = nullptr;
}

// The matching messages, in the order they were sent.
std::vector<SpiedMessage> MessageSpy::To(HWND window, UINT msg) const {
  std::vector<SpiedMessage> found;
  for (const SpiedMessage& m : seen)
    if (m.window == window && m.msg == msg) found.push_back(m);
  return found;
}

namespace {

struct ModalAction {
  const char* caption;
  std::function<void(HWND)> act;
  bool done = false;
};

ModalAction* g_action = nullptr;

// Acts at the first tick, even when no window with the caption exists, in which case act gets
// null. The thread timer fires inside whatever message loop is running, such as a modal one.
void CALLBACK ActInModalLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  ModalAction* action = g_action;
  if (!action || action->done) return;
  action->done = true;
  action->act(ThreadWindow(action->caption));
}

ModalAction* g_awaited = nullptr;

// Polls every 20 ms until a window with the caption appears, then stops the timer and acts once.
void CALLBACK ActOnceShown(HWND, UINT, UINT_PTR timer, DWORD) {
  ModalAction* action = g_awaited;
  if (!action || action->done) {
    KillTimer(nullptr, timer);
    return;
  }
  HWND window = ThreadWindow(action->caption);
  if (!window) return;
  KillTimer(nullptr, timer);
  action->done = true;
  action->act(window);
}

}  // namespace

// open must run a message loop, for example a modal dialog's, for the timer to fire. The outer
// action is saved and restored, so calls can nest. Returns whether act ran.
bool WhenShown(const std::function<void()>& open, const char* caption,
               const std::function<void(HWND)>& act) {
  ModalAction action{caption, act};
  ModalAction* outer = g_awaited;
  g_awaited = &action;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, ActOnceShown);
  open();
  // When act ran, ActOnceShown has already stopped the timer.
  if (!action.done) KillTimer(nullptr, timer);
  g_awaited = outer;
  return action.done;
}

bool WhileModal(const std::function<void()>& open, const char* caption,
                const std::function<void(HWND)>& act) {
  ModalAction action{caption, act};
  ModalAction* outer = g_action;
  g_action = &action;
  // The timer's id is not kept; ActInModalLoop stops the timer at its first tick.
  SetTimer(nullptr, 0, 20, ActInModalLoop);
  open();
  g_action = outer;
  return action.done;
}

// A negative height makes row 0 the top row, matching how At indexes y. The whole area is filled
// with fill before anything is drawn.
PixelCapture::PixelCapture(int width, int height, COLORREF fill)
    : width_(width), height_(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  saved_ = SelectObject(dc_, bitmap_);
  RECT all = {0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

// The moved-from capture keeps a null DC, so its destructor frees nothing.
PixelCapture::PixelCapture(PixelCapture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      dc_(std::exchange(other.dc_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      saved_(std::exchange(other.saved_, nullptr)),
      bits_(std::exchange(other.bits_, nullptr)) {}

PixelCapture::~PixelCapture() {
  if (!dc_) return;
  SelectObject(dc_, saved_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

// right and bottom are exclusive; an empty area is never found to have the colour.
bool PixelCapture::Has(const RECT& area, COLORREF colour) const {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (At(x, y) == colour) return true;
  return false;
}

PixelCapture DrawPixels(int width, int height, const std::function<void(HDC)>& draw,
                        COLORREF fill) {
  PixelCapture capture(width, height, fill);
  draw(capture.Dc());
  return capture;
}

// Returns CLR_INVALID outside the area. The flush makes earlier drawing visible in memory. Pixels
// store blue in the low byte, so 0x00FF8000 becomes RGB(255, 128, 0).
COLORREF PixelCapture::At(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  GdiFlush();
  const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace sorvane::testing
