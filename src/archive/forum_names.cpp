// Reading and writing Forums.ini.
#include "archive/forum_names.h"

#include "archive/forum_catalogue.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "base/ini_file.h"

namespace sorvane {

namespace {

constexpr char kSection[] = "Forums";

}  // namespace

std::map<int, std::string> ParseForumNames(std::string_view ini) {
  const IniDocument doc = IniDocument::Parse(ini);
  std::map<int, std::string> names;
  for (int n = 1; n <= kForumCount; ++n) {
    const auto name = doc.Get(kSection, PlainNumber(n));
    if (name) names[n] = *name;
  }
  return names;
}

std::string WithForumName(std::string_view ini, int forum, std::string_view name) {
  IniDocument doc = IniDocument::Parse(ini);
  doc.Set(kSection, PlainNumber(forum), name);
  return doc.Serialize();
}

std::map<int, std::string> ReadForumNames(const std::string& folder) {
  std::string text;
  if (!ReadWholeFile(JoinPath(folder, kForumNamesFile), &text)) return {};
  return ParseForumNames(text);
}

bool WriteForumName(const std::string& folder, int forum, std::string_view name,
                    std::string* error) {
  const std::string path = JoinPath(folder, kForumNamesFile);
  std::string old;
  if (!ReadWholeFile(path, &old) && FileExists(path)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  if (!WriteFileReplacing(path, WithForumName(old, forum, name))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sorvane
