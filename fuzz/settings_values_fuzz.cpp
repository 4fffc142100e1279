// The settings file: any text gives settings inside their ranges, and writing them back and
// reading again gives the same settings.
#include <string>
#include <string_view>

#include "app/settings.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sorvane::fuzz::Check;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sorvane::IniDocument ini = sorvane::IniDocument::Parse(text);
  // The settings come out of the parsed file already held in their ranges, whatever the text held.
  const sorvane::Settings s = sorvane::SettingsFromIni(ini);
  Check(s.W >= sorvane::kMinWindowW && s.W <= sorvane::kMaxWindowSize, "width in range");
  Check(s.H >= sorvane::kMinWindowH && s.H <= sorvane::kMaxWindowSize, "height in range");
  Check(s.FontSize >= sorvane::kMinFontSize && s.FontSize <= sorvane::kMaxFontSize, "font size in range");
  Check(!s.FontName.empty() && s.FontName.size() <= sorvane::kFontNameMax, "a font name");
  Check(s.QueryHistory.size() <= sorvane::kQueryHistoryLength, "at most 20 history entries");
  // The settings are written back into the same parsed document, serialized, parsed and read
  // again.
  sorvane::StoreSettings(s, ini);
  const sorvane::Settings again = sorvane::SettingsFromIni(sorvane::IniDocument::Parse(ini.Serialize()));
  // The placement, the font and the marks are compared; the query history is not.
  Check(again.X == s.X && again.Y == s.Y && again.W == s.W && again.H == s.H, "placement round-trips");
  Check(again.FontName == s.FontName && again.FontSize == s.FontSize, "font round-trips");
  Check(again.ForumMarks == s.ForumMarks, "marks round-trip");
  return 0;
}
