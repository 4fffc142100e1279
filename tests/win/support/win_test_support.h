// Helpers of the Win32 tests: scratch folders with files in them, message pumping and pixel
// captures of painted controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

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

// Dispatches every message waiting for this thread.
void DrainMessages();

// Text of a window (WM_GETTEXT).
std::string WindowText(HWND window);

// Position and size of a child window in its parent's client pixels.
RECT ChildRect(HWND child);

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
