// Reading and writing Forums.ini.
#include "archive/forum_names.h"

#include "archive/forum_catalogue.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "base/ini_file.h"

namespace sorvane {

namespace {

// The [Forums] section holds the forum names, and [Encoding] marks the UTF-8 forums.
constexpr char kSection[] = "Forums";
constexpr char kEncodingSection[] = "Encoding";

// Reads FOLDER/Forums.ini, changes it through EDIT and writes it back through a rename.
template <typename Edit>
bool RewriteForumsIni(const std::string& folder, Edit edit, std::string* error) {
  const std::string path = JoinPath(folder, kForumNamesFile);
  std::string old;
  // A failed read counts only when the file exists. A missing file leaves OLD empty, so EDIT
  // builds the file from nothing.
  if (!ReadWholeFile(path, &old) && FileExists(path)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  // The whole edited text replaces the file; each error message names the path.
  if (!WriteFileReplacing(path, edit(old))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

// Case is ignored only for ASCII A-Z, which are lowered by adding 32. Other bytes must match
// exactly, and strings of different lengths never match.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Only keys 1..kForumCount are looked up, so any other key is passed over. A missing key leaves no
// entry.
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

// A file that cannot be read counts as missing: the map is empty.
std::map<int, std::string> ReadForumNames(const std::string& folder) {
  std::string text;
  if (!ReadWholeFile(JoinPath(folder, kForumNamesFile), &text)) return {};
  return ParseForumNames(text);
}

bool WriteForumName(const std::string& folder, int forum, std::string_view name,
                    std::string* error) {
  return RewriteForumsIni(
      folder, [&](const std::string& old) { return WithForumName(old, forum, name); }, error);
}

const char* ForumEncodingName(ForumEncoding encoding) {
  return encoding == ForumEncoding::kUtf8 ? "UTF-8" : "windows-1252";
}

// Tries the two UTF-8 spellings, then the two Windows-1252 ones. ENCODING is written only when a
// name matches.
bool ParseForumEncodingName(std::string_view name, ForumEncoding* encoding) {
  for (const char* utf8 : {"UTF-8", "UTF8"}) {
    if (SameLetters(name, utf8)) {
      *encoding = ForumEncoding::kUtf8;
      return true;
    }
  }
  for (const char* ansi : {"windows-1252", "cp1252"}) {
    if (SameLetters(name, ansi)) {
      *encoding = ForumEncoding::kWindows1252;
      return true;
    }
  }
  return false;
}

std::map<int, ForumEncoding> ParseForumEncodings(std::string_view ini) {
  const IniDocument doc = IniDocument::Parse(ini);
  std::map<int, ForumEncoding> encodings;
  for (int n = 1; n <= kForumCount; ++n) {
    const auto value = doc.Get(kEncodingSection, PlainNumber(n));
    ForumEncoding encoding;
    // Only UTF-8 is stored. An explicit "windows-1252" value is left out like an absent one, and
    // callers take a missing entry as Windows-1252.
    if (value && ParseForumEncodingName(*value, &encoding) && encoding == ForumEncoding::kUtf8)
      encodings[n] = encoding;
  }
  return encodings;
}

std::string WithForumEncoding(std::string_view ini, int forum, ForumEncoding encoding) {
  IniDocument doc = IniDocument::Parse(ini);
  // Windows-1252 is stored as the absence of the key, so Set is used only for UTF-8.
  if (encoding == ForumEncoding::kUtf8)
    doc.Set(kEncodingSection, PlainNumber(forum), ForumEncodingName(encoding));
  else
    doc.Remove(kEncodingSection, PlainNumber(forum));
  return doc.Serialize();
}

std::map<int, ForumEncoding> ReadForumEncodings(const std::string& folder) {
  std::string text;
  if (!ReadWholeFile(JoinPath(folder, kForumNamesFile), &text)) return {};
  return ParseForumEncodings(text);
}

// Reads and parses the whole file for this one forum; a forum with no entry is Windows-1252.
ForumEncoding ReadForumEncoding(const std::string& folder, int forum) {
  const auto encodings = ReadForumEncodings(folder);
  const auto it = encodings.find(forum);
  return it == encodings.end() ? ForumEncoding::kWindows1252 : it->second;
}

bool WriteForumEncoding(const std::string& folder, int forum, ForumEncoding encoding,
                        std::string* error) {
  return RewriteForumsIni(
      folder, [&](const std::string& old) { return WithForumEncoding(old, forum, encoding); },
      error);
}

}  // namespace sorvane
