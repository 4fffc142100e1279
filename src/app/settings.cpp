// Defaults, reading and writing of the settings file.
#include "app/settings.h"

#include <algorithm>

#include "archive/forum_catalogue.h"
#include "base/decimal_text.h"
#include "base/file.h"

namespace sorvane {

namespace {

// Section names in the settings file: window and display options go under the first, forum marks
// and query history under the second.
const char kProgram[] = "Program";
const char kSearch[] = "Search";

// The key's value whenever the section has the key, even an empty one; FALLBACK only when the key
// is absent.
std::string Text(const IniDocument& ini, const char* section, const std::string& key,
                 const char* fallback) {
  const auto value = ini.Get(section, key);
  return value ? *value : fallback;
}

int32_t Number(const IniDocument& ini, const char* section, const std::string& key,
               const char* fallback) {
  return LenientInt32(Text(ini, section, key, fallback));
}

bool Flag(const IniDocument& ini, const char* section, const std::string& key,
          const char* fallback) {
  // Any nonzero number counts as set, so the forum marks' stored "-1" reads as true.
  return Number(ini, section, key, fallback) != 0;
}

// Truncates to at most LENGTH bytes; shorter text comes back unchanged.
std::string Cut(std::string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace

// Used when the settings file cannot be read: forums 1 to kForumCount are all marked, and index 0
// of the marks is not touched.
Settings FirstRunSettings() {
  Settings s;
  for (int n = 1; n <= kForumCount; ++n) s.ForumMarks[static_cast<size_t>(n)] = true;
  s.ViewerKeywordCase = true;
  return s;
}

Settings SettingsFromIni(const IniDocument& ini) {
  Settings s;
  s.X = Number(ini, kProgram, "X", "0");
  s.Y = Number(ini, kProgram, "Y", "0");
  // A missing W reads "422" and is then held between kMinWindowW and kMaxWindowSize like any
  // stored value.
  s.W = std::clamp(Number(ini, kProgram, "W", "422"), kMinWindowW, kMaxWindowSize);
  s.H = std::clamp(Number(ini, kProgram, "H", "278"), kMinWindowH, kMaxWindowSize);
  const int32_t show = Number(ini, kProgram, "ShowState", "0");
  // Only 1, 2 and 3 map to a ShowState; 0, negatives and anything above 3 become Unknown.
  s.Show = show >= 1 && show <= 3 ? static_cast<ShowState>(show) : ShowState::Unknown;
  s.WordWrap = Flag(ini, kProgram, "WordWrap", "0");
  s.GridLines = Flag(ini, kProgram, "GridLines", "0");
  s.ToolTips = Flag(ini, kProgram, "ToolTips", "1");
  s.Ping = Flag(ini, kProgram, "Ping", "1");
  s.ThreadView = Flag(ini, kProgram, "ThreadView", "0");
  s.FontName = Cut(Text(ini, kProgram, "FontName", kDefaultFontName), kFontNameMax);
  // A FontName key that is present but empty gives an empty name, which falls back to the default
  // here.
  if (s.FontName.empty()) s.FontName = kDefaultFontName;
  // An unreadable size reads 0 and becomes the default; others are held within the range.
  const int32_t size = Number(ini, kProgram, "FontSize", "9");
  s.FontSize = size == 0 ? kDefaultFontSize : std::clamp(size, kMinFontSize, kMaxFontSize);
  for (int n = 1; n <= kForumCount; ++n)
    s.ForumMarks[static_cast<size_t>(n)] = Flag(ini, kSearch, "Forum" + PlainNumber(n), "-1");
  // Reading stops at the first missing or empty SearchN: with Search1 and Search2 set and Search3
  // empty, two entries load even if Search4 exists.
  for (size_t i = 1; i <= kQueryHistoryLength; ++i) {
    std::string entry = Text(ini, kSearch, "Search" + PlainNumber(static_cast<long long>(i)), "");
    if (entry.empty()) break;
    s.QueryHistory.push_back(Cut(std::move(entry), kProfileValueMax));
  }
  return s;
}

void StoreSettings(const Settings& s, IniDocument& ini) {
  // A minimized or maximized window keeps the placement it had when it was last normal.
  if (s.Show != ShowState::Minimized && s.Show != ShowState::Maximized) {
    ini.Set(kProgram, "X", PlainNumber(s.X));
    ini.Set(kProgram, "Y", PlainNumber(s.Y));
    ini.Set(kProgram, "W", PlainNumber(s.W));
    ini.Set(kProgram, "H", PlainNumber(s.H));
  }
  // Stored as its number, which SettingsFromIni maps back through its 1-to-3 check.
  ini.Set(kProgram, "ShowState", PlainNumber(static_cast<int32_t>(s.Show)));
  ini.Set(kProgram, "WordWrap", s.WordWrap ? "1" : "0");
  ini.Set(kProgram, "GridLines", s.GridLines ? "1" : "0");
  ini.Set(kProgram, "ToolTips", s.ToolTips ? "1" : "0");
  ini.Set(kProgram, "Ping", s.Ping ? "1" : "0");
  ini.Set(kProgram, "ThreadView", s.ThreadView ? "1" : "0");
  ini.Set(kProgram, "FontName", Cut(s.FontName, kFontNameMax));
  ini.Set(kProgram, "FontSize", PlainNumber(s.FontSize));
  for (int n = 1; n <= kForumCount; ++n)
    ini.Set(kSearch, "Forum" + PlainNumber(n), s.ForumMarks[static_cast<size_t>(n)] ? "-1" : "0");
  // Keys are numbered from Search1, in the order of the history, at most kQueryHistoryLength of
  // them.
  for (size_t i = 0; i < s.QueryHistory.size() && i < kQueryHistoryLength; ++i)
    ini.Set(kSearch, "Search" + PlainNumber(static_cast<long long>(i + 1)),
            Cut(s.QueryHistory[i], kProfileValueMax));
}

Settings LoadSettings(const std::string& path) {
  std::string bytes;
  // A missing or unreadable file gives the first-run settings, with every forum marked.
  if (!ReadWholeFile(path, &bytes)) return FirstRunSettings();
  return SettingsFromIni(IniDocument::Parse(bytes));
}

bool SaveSettings(const std::string& path, const Settings& settings) {
  std::string bytes;
  // A file that exists but cannot be read is not overwritten with only what we know.
  if (!ReadWholeFile(path, &bytes) && FileExists(path)) return false;
  // Parsing what the file already holds keeps keys this code does not write; StoreSettings
  // overwrites only its own keys.
  IniDocument ini = IniDocument::Parse(bytes);
  StoreSettings(settings, ini);
  // The result is the write's success; false is what SettingsNotSavedText is for.
  return WriteFileReplacing(path, ini.Serialize());
}

std::string SettingsNotSavedText(const std::string& path) {
  return "The settings could not be saved to\r\n" + path +
         "\r\n\r\nWindow placement, options and search history of this session are lost.";
}

}  // namespace sorvane
