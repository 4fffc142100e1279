// Reading and writing "Sorvane.ini" with the profile functions.
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "app/settings.h"
#include "base/decimal_text.h"
#include "archive/forum_catalogue.h"

namespace sorvane {

namespace {

const char kProgramSection[] = "Program";
const char kSearchSection[] = "Search";

std::string ReadProfileText(const char* section, const std::string& key, const char* fallback) {
  char buffer[kProfileBufferSize] = {};
  DWORD n = GetPrivateProfileStringA(section, key.c_str(), fallback, buffer, sizeof buffer,
                                     g_app.SettingsPath.c_str());
  return std::string(buffer, n);
}

std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

int32_t ReadProfileNumber(const char* section, const std::string& key, const char* fallback) {
  return LenientInt32(Trimmed(ReadProfileText(section, key, fallback)));
}

void WriteProfileText(const char* section, const std::string& key, const std::string& value) {
  WritePrivateProfileStringA(section, key.c_str(), value.c_str(), g_app.SettingsPath.c_str());
}

void WriteProfileNumber(const char* section, const std::string& key, long long value) {
  WriteProfileText(section, key, PlainNumber(value));
}

bool SettingsFileExists() {
  DWORD attributes = GetFileAttributesA(g_app.SettingsPath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateEmptySettingsFile() {
  HANDLE file = CreateFileA(g_app.SettingsPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

void LoadPlacementOptionsAndMarks() {
  Settings& s = g_app.Settings;
  if (!SettingsFileExists()) {
    CreateEmptySettingsFile();
    for (int n = 1; n <= kForumCount; ++n) s.ForumMarks[n] = kMarked;
    s.ViewerKeywordCase = 1;
    s.ToolTips = 1;
    s.Ping = 1;
    return;
  }
  s.X = ReadProfileNumber(kProgramSection, "X", "0");
  s.Y = ReadProfileNumber(kProgramSection, "Y", "0");
  s.W = ReadProfileNumber(kProgramSection, "W", "422");
  s.H = ReadProfileNumber(kProgramSection, "H", "278");
  s.ShowState = ReadProfileNumber(kProgramSection, "ShowState", "0");
  s.WordWrap = ReadProfileNumber(kProgramSection, "WordWrap", "0");
  s.GridLines = ReadProfileNumber(kProgramSection, "GridLines", "0");
  s.ToolTips = ReadProfileNumber(kProgramSection, "ToolTips", "1");
  s.Ping = ReadProfileNumber(kProgramSection, "Ping", "1");
  s.FontName = Trimmed(ReadProfileText(kProgramSection, "FontName", "Courier New"));
  if (s.FontName.size() > kFontNameMax) s.FontName.resize(kFontNameMax);
  s.FontSize = ReadProfileNumber(kProgramSection, "FontSize", "9");
  for (int n = 1; n <= kForumCount; ++n)
    s.ForumMarks[n] = ReadProfileNumber(kSearchSection, "Forum" + PlainNumber(n), "-1");
}

void LoadQueryHistory() {
  HWND query = g_app.Query;
  int added = 0;
  for (int i = 1;; ++i) {
    std::string entry = ReadProfileText(kSearchSection, "Search" + PlainNumber(i), "");
    if (entry.empty()) break;
    SendMessageA(query, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    ++added;
  }
  if (added > 0) SendMessageA(query, CB_SETCURSEL, 0, 0);
}

}  // namespace

void LoadSettings(int phase) {
  if (phase == 0)
    LoadPlacementOptionsAndMarks();
  else
    LoadQueryHistory();
}

void SaveSettings() {
  Settings& s = g_app.Settings;
  HWND main = g_app.MainWindow;
  if (main && IsZoomed(main)) {
    s.ShowState = 3;
  } else if (main && IsIconic(main)) {
    s.ShowState = 2;
  } else {
    s.ShowState = 1;
    if (main) {
      RECT window, client;
      GetWindowRect(main, &window);
      GetClientRect(main, &client);
      s.X = PixelsToDialogUnitsX(main, window.left);
      s.Y = PixelsToDialogUnitsY(main, window.top);
      s.W = PixelsToDialogUnitsX(main, client.right - client.left);
      s.H = PixelsToDialogUnitsY(main, client.bottom - client.top);
    }
    WriteProfileNumber(kProgramSection, "X", s.X);
    WriteProfileNumber(kProgramSection, "Y", s.Y);
    WriteProfileNumber(kProgramSection, "W", s.W);
    WriteProfileNumber(kProgramSection, "H", s.H);
  }
  WriteProfileNumber(kProgramSection, "ShowState", s.ShowState);
  WriteProfileNumber(kProgramSection, "WordWrap", s.WordWrap);
  WriteProfileNumber(kProgramSection, "GridLines", s.GridLines);
  WriteProfileNumber(kProgramSection, "ToolTips", s.ToolTips);
  WriteProfileNumber(kProgramSection, "Ping", s.Ping);
  WriteProfileText(kProgramSection, "FontName", s.FontName);
  WriteProfileNumber(kProgramSection, "FontSize", s.FontSize);

  for (int n = 1; n <= kForumCount; ++n) {
    if (g_app.ForumList) {
      s.ForumMarks[n] =
          static_cast<int32_t>(SendMessageA(g_app.ForumList, LB_GETITEMDATA, n - 1, 0));
    }
    WriteProfileNumber(kSearchSection, "Forum" + PlainNumber(n), s.ForumMarks[n]);
  }

  if (!g_app.Query) return;
  int count = static_cast<int>(SendMessageA(g_app.Query, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    int length = static_cast<int>(SendMessageA(g_app.Query, CB_GETLBTEXTLEN, i, 0));
    if (length < 0) continue;
    std::string entry(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(g_app.Query, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&entry[0]));
    entry.resize(static_cast<size_t>(length));
    // Entries are read back through the profile buffer; a longer one would come back cut.
    if (entry.size() > kProfileBufferSize - 1) entry.resize(kProfileBufferSize - 1);
    WriteProfileText(kSearchSection, "Search" + PlainNumber(i + 1), entry);
  }
}

}  // namespace sorvane
