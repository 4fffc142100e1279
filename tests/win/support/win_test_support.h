// Helpers of the Win32 tests: scratch folders with files in them, message pumping, host windows,
// held keys, a spy on sent messages, acting inside a modal loop, reading windows and combo
// boxes, and pixel captures of painted controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_geometry.h"
#include "ui/window_text.h"

namespace sorvane::testing {

// A fresh, empty folder below the test's working folder, removed with its files at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Full Windows path, ending in "\".
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// A message box the program showed while a test ran.
struct SeenMessageBox {
  std::string text;
  std::string caption;
};

// Answers every message box of the test thread so that no test waits for a click: with the
// given button id (IDYES, IDNO ...), or with the box's default button when ANSWER is 0. Boxes
// that appear while no watcher lives get their default button too.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(int answer = 0);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  void SetAnswer(int answer) { answer_ = answer; }
  int Answer() const { return answer_; }
  std::vector<SeenMessageBox>& Seen() { return seen_; }

 private:
  int answer_;
  std::vector<SeenMessageBox> seen_;
  MessageBoxWatcher* previous_;
};

// Installs the thread's message box hook (the test entry calls it once).
void InstallMessageBoxHook();

// Dispatches every message waiting for this thread.
void DrainMessages();

// Text of a window (WM_GETTEXT).
using ::sorvane::WindowText;

// Class name of a window.
std::string ClassNameOf(HWND window);

// The items of a combo box in list order, and the selected one ("<none>" without selection).
std::vector<std::string> ComboItems(HWND combo);
std::string ComboSelection(HWND combo);

// The visible top-level window of this thread with that caption, or null.
HWND ThreadWindow(const char* caption);

// The top-level windows of this thread of a class (case-insensitive) owned by OWNER.
std::vector<HWND> OwnedWindows(HWND owner, const char* className);

// A top-level window of this thread to hold the controls and dialogs under test. A watcher
// sees every message first; when it returns a value, that is the answer and the default
// handling is skipped. Destroyed with its children when it goes.
class HostWindow {
 public:
  using Watcher = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
  HostWindow(const char* title, int x, int y, int width, int height,
             DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return window_; }
  void Watch(Watcher watcher) { watcher_ = std::move(watcher); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  Watcher watcher_;
};

// Marks keys as held down in this thread's keyboard state (what GetKeyState reads), or as up.
void SetKeysHeld(const std::vector<int>& keys, bool held);
// Sets or clears the toggle state of a key such as Scroll Lock.
void SetKeyToggled(int key, bool on);

// Holds keys down while it lives.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) : keys_(keys) { Set(true); }
  ~HeldKeys() { Set(false); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  void Set(bool held);
  std::vector<int> keys_;
};

struct SpiedMessage {
  HWND window;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Records the sent messages of the kinds given while it lives (a WH_CALLWNDPROC hook of this
// thread); one spy at a time.
class MessageSpy {
 public:
  explicit MessageSpy(std::vector<UINT> kinds);
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  // The recorded messages of kind MSG sent to WINDOW, in order.
  std::vector<SpiedMessage> To(HWND window, UINT msg) const;

  std::vector<UINT> kinds;
  std::vector<SpiedMessage> seen;

 private:
  HHOOK hook_;
};

// Runs OPEN, which enters a modal loop; once the loop runs, ACT is called with this thread's
// visible window captioned CAPTION (null when there is none). ACT must close that window.
// Returns whether ACT ran.
bool WhileModal(const std::function<void()>& open, const char* caption,
                const std::function<void(HWND)>& act);

// Runs OPEN; once this thread's visible window captioned CAPTION shows during it (a dialog that
// work running in OPEN opens later on, in a modal loop of its own), ACT is called with it. ACT
// must close that window. Returns whether ACT ran.
bool WhenShown(const std::function<void()>& open, const char* caption,
               const std::function<void(HWND)>& act);


// A 32-bit top-down DIB in a memory DC: controls paint into Dc() and tests read the pixels.
// Starts filled with a colour of the caller's choosing.
class PixelCapture {
 public:
  PixelCapture(int width, int height, COLORREF fill = RGB(255, 0, 255));
  ~PixelCapture();
  PixelCapture(PixelCapture&& other) noexcept;
  PixelCapture(const PixelCapture&) = delete;
  PixelCapture& operator=(const PixelCapture&) = delete;
  PixelCapture& operator=(PixelCapture&&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y) as a COLORREF; CLR_INVALID outside the picture.
  COLORREF At(int x, int y) const;
  // Whether any pixel of AREA has COLOUR.
  bool Has(const RECT& area, COLORREF colour) const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ saved_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// What DRAW paints into a fresh capture of that size (filled with FILL first).
PixelCapture DrawPixels(int width, int height, const std::function<void(HDC)>& draw,
                        COLORREF fill = RGB(255, 0, 255));

}  // namespace sorvane::testing
