// Sorvane.exe and sorvane-import.exe seen from outside, as Explorer and a user see them: the
// version blocks of the files, and the main window of a started Sorvane.exe in a process of its
// own, read and driven through window messages.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::probe {

// FILEVERSION of an executable's version block as its four numbers; nullopt without a block.
std::optional<std::array<unsigned, 4>> FileVersionNumbers(const std::string& exe);

// A value of the version block's strings ("FileVersion", "OriginalFilename"), read in the
// language and code page its translation table names first, as Explorer reads it.
std::optional<std::string> FileVersionString(const std::string& exe, const char* name);

// A program started in a process of its own; closed (or ended, if it will not close) when this
// goes.
class StartedProgram {
 public:
  // Starts EXE with the command-line arguments ARGS (quoted as needed) in folder DIR ("" keeps
  // this process's folder).
  StartedProgram(const std::string& exe, const std::string& args, const std::string& dir);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }

  // Its first visible dialog window, waiting up to TIMEOUT_MS for it; null when none came.
  HWND WaitForMainWindow(DWORD timeoutMs);

  // Closes the main window as Esc does and waits for the process to end: its exit code, or
  // nullopt when it did not end in time (it is then ended).
  std::optional<DWORD> Close(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION process_ = {};
  HANDLE job_ = nullptr;
  HWND window_ = nullptr;
};

// A window's text, asked from its own thread (WM_GETTEXT).
std::string TextOf(HWND window);

// The names in Sorvane's forum list, top to bottom.
std::vector<std::string> ForumNames(HWND main);

// Lists forum N (1 to 15) as selecting it with the keyboard does, and returns the caption the
// topic column's header then shows ("40 Topic(s)").
std::string ListForum(HWND main, int forum);

}  // namespace sorvane::probe
