// Helpers of the Win32 tests.
#include "win_test_support.h"

#include <vector>

namespace sorvane::testing {

namespace {

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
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

ScratchFolder::ScratchFolder(const std::string& name) {
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, cwd);
  path_ = std::string(cwd) + "\\scratch-" + name + "\\";
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

void ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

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

bool ScratchFolder::Exists(const std::string& name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

MessageBoxWatcher* g_watcher = nullptr;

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
  if (lstrcmpA(name, "#32770") != 0 || !GetDlgItem(window, 0xFFFF)) return false;
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
    if (GetDlgItem(window, id)) return true;
  return false;
}

LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (IsMessageBox(window) && GetPropA(window, "SorvaneTestSeen") == nullptr) {
      SetPropA(window, "SorvaneTestSeen", reinterpret_cast<HANDLE>(1));
      std::string text;
      EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&text));
      int answer = g_watcher ? g_watcher->Answer() : 0;
      if (answer == 0) answer = LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0));
      if (answer == 0) answer = IDCANCEL;
      if (g_watcher) g_watcher->Seen().push_back({text, WindowText(window)});
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(int answer) : answer_(answer), previous_(g_watcher) {
  g_watcher = this;
}

MessageBoxWatcher::~MessageBoxWatcher() { g_watcher = previous_; }

void InstallMessageBoxHook() {
  SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, GetCurrentThreadId());
}

void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int n = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}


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

PixelCapture::~PixelCapture() {
  SelectObject(dc_, saved_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

COLORREF PixelCapture::At(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  GdiFlush();
  const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace sorvane::testing
