// Helpers of the Win32 tests: scratch folders with files in them, message pumping and pixel
// captures of painted controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialog_geometry.h"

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
std::string WindowText(HWND window);


// A 32-bit top-down DIB in a memory DC: controls paint into Dc() and tests read the pixels.
// Starts filled with a colour of the caller's choosing.
class PixelCapture {
 public:
  PixelCapture(int width, int height, COLORREF fill = RGB(255, 0, 255));
  ~PixelCapture();
  PixelCapture(const PixelCapture&) = delete;
  PixelCapture& operator=(const PixelCapture&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y) as a COLORREF; CLR_INVALID outside the picture.
  COLORREF At(int x, int y) const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ saved_ = nullptr;
  uint32_t* bits_ = nullptr;
};

}  // namespace sorvane::testing
