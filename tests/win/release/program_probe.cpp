// Reading version blocks, and starting Sorvane.exe and reading its main window from outside.
#include "program_probe.h"

#include <cstdio>

#include "ui/control_ids.h"

namespace sorvane::probe {

namespace {

// Each cross-process message waits up to 20 s; SMTO_ABORTIFHUNG gives up sooner on a hung target.
constexpr DWORD kMessageTimeoutMs = 20000;

// Returns nullopt when the file has no version resource or cannot be read; otherwise returns the
// whole raw block for VerQueryValueA.
std::optional<std::vector<char>> VersionBlock(const std::string& exe) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(exe.c_str(), 0, size, block.data())) return std::nullopt;
  return block;
}

// A message to a window of another process that answers in time, else 0.
LRESULT Ask(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // On timeout or failure the answer is 0, so a caller cannot tell it apart from a real 0.
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &result))
    return 0;
  return static_cast<LRESULT>(result);
}

// Passed to FindDialogOf through lParam: the process to match goes in, and the first matching
// window comes out in found, which stays null when nothing matches.
struct WindowSearch {
  DWORD process;
  HWND found;
};

// Returning FALSE stops EnumWindows at the first visible "#32770" (dialog class) window of the
// process; any longer class name is cut to 15 characters and so cannot match.
BOOL CALLBACK FindDialogOf(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (process != search->process || !IsWindowVisible(window) ||
      std::string(className) != "#32770")
    return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

std::optional<std::array<unsigned, 4>> FileVersionNumbers(const std::string& exe) {
  const std::optional<std::vector<char>> block = VersionBlock(exe);
  if (!block) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block->data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  return std::array<unsigned, 4>{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                                 HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

std::optional<std::string> FileVersionString(const std::string& exe, const char* name) {
  const std::optional<std::vector<char>> block = VersionBlock(exe);
  if (!block) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block->data(), "\\VarFileInfo\\Translation", &value, &length) ||
      length < 2 * sizeof(WORD))
    return std::nullopt;
  // The first entry holds a language and a code page; "%04x%04x" joins them into the
  // StringFileInfo key, such as 0409 and 04b0 giving "040904b0".
  const auto* translation = static_cast<const WORD*>(value);
  char path[96];
  std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0],
                translation[1], name);
  if (!VerQueryValueA(block->data(), path, &value, &length)) return std::nullopt;
  // The length counts the terminating zero.
  std::string text(static_cast<const char*>(value), length);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

StartedProgram::StartedProgram(const std::string& exe, const std::string& args,
                               const std::string& dir) {
  // The executable is quoted as the first argument; args are appended as given, so the caller
  // quotes them.
  std::string commandLine = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // The process starts suspended, so it is already in the job when it first runs; if no job could
  // be made it still runs, only without that tie.
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &process_)) {
    // The reset leaves Started() false.
    process_ = {};
    return;
  }
  // The program ends with this process, should this one stop before closing it.
  job_ = CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job_) {
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(job_, process_.hProcess);
  }
  ResumeThread(process_.hThread);
}

// Close gets 10 s, and the job handle goes last; with KILL_ON_JOB_CLOSE, closing it ends anything
// still running in the job.
StartedProgram::~StartedProgram() {
  if (Started()) {
    Close(10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  if (job_) CloseHandle(job_);
}

HWND StartedProgram::WaitForMainWindow(DWORD timeoutMs) {
  if (!Started()) return nullptr;
  const DWORD start = GetTickCount();
  // Polls every 50 ms and stops early once the process has ended; a found window is kept, so later
  // calls and Close reuse it.
  while (!window_ && GetTickCount() - start < timeoutMs) {
    WindowSearch search = {process_.dwProcessId, nullptr};
    EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&search));
    window_ = search.found;
    if (!window_ && WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) break;
  }
  return window_;
}

std::optional<DWORD> StartedProgram::Close(DWORD timeoutMs) {
  if (!Started()) return std::nullopt;
  // IDCANCEL is posted only while the process still runs and a window is known; without a window
  // it only waits.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT && window_)
    PostMessageA(window_, WM_COMMAND, IDCANCEL, 0);
  window_ = nullptr;
  // If the process does not end in time, it is terminated and waited for again, and no exit code
  // is given.
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, timeoutMs);
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

std::string TextOf(HWND window) {
  char text[512] = {};
  // Up to 511 characters; longer captions are cut, and a failed Ask leaves the text empty.
  Ask(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<std::string> ForumNames(HWND main) {
  HWND list = GetDlgItem(main, IDC_FORUM_LIST);
  std::vector<std::string> names;
  // A failed Ask gives a count of 0 and so an empty list.
  const LRESULT count = Ask(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Across processes Wine hands an item back in UTF-16 whichever way it is asked, and in a
    // buffer of its own size, not of the length LB_GETTEXTLEN gives: ask for it so, with room
    // for the longest name a list box takes.
    WCHAR name[1024] = {};
    // One item too long for the buffer makes the whole result empty, not just that name.
    if (Ask(list, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(ARRAYSIZE(name))) return {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name), SMTO_ABORTIFHUNG,
                        kMessageTimeoutMs, &ignored);
    char ansi[ARRAYSIZE(name) * 2] = {};
    // The ANSI buffer is twice the UTF-16 count, leaving room for double-byte code pages.
    WideCharToMultiByte(CP_ACP, 0, name, -1, ansi, sizeof ansi, nullptr, nullptr);
    names.push_back(ansi);
  }
  return names;
}

std::string ListForum(HWND main, int forum) {
  HWND list = GetDlgItem(main, IDC_FORUM_LIST);
  // Forums are numbered from 1 but list indexes from 0.
  Ask(list, LB_SETCURSEL, forum - 1, 0);
  // Releasing an arrow key on a forum lists it.
  Ask(list, WM_KEYUP, VK_DOWN, 0xC0000001);
  return TextOf(GetDlgItem(GetDlgItem(main, IDC_LIST_PANEL), IDC_SORT_TOPIC));
}

}  // namespace sorvane::probe
