// Helpers of the Win32 tests: scratch folders with files in them, and message pumping.
#pragma once

#include <windows.h>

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

}  // namespace sorvane::testing
