// Reading and writing Forums.ini.
#include "archive/forum_names.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/decimal_text.h"
#include "base/file.h"

namespace sorvane {

namespace {

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool IsSection(std::string_view line, std::string_view* name) {
  std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

// Forum number of a "n=Name" line; 0 when it is none.
int KeyOf(std::string_view line, std::string_view* value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return 0;
  std::string_view key = Trim(line.substr(0, eq));
  if (key.empty() || key.size() > 2) return 0;
  for (char c : key) {
    if (c < '0' || c > '9') return 0;
  }
  int n = std::stoi(std::string(key));
  if (n < 1 || n > 15) return 0;
  *value = Trim(line.substr(eq + 1));
  return n;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

}  // namespace

std::map<int, std::string> ParseForumNames(std::string_view ini) {
  std::map<int, std::string> names;
  bool inForums = false;
  for (std::string_view line : Lines(ini)) {
    std::string_view section;
    if (IsSection(line, &section)) {
      inForums = SameName(section, "Forums");
      continue;
    }
    std::string_view value;
    int n = inForums ? KeyOf(line, &value) : 0;
    if (n) names[n] = std::string(value);
  }
  return names;
}

std::string WithForumName(std::string_view ini, int forum, std::string_view name) {
  const std::string entry = PlainNumber(forum) + "=" + std::string(name);
  std::vector<std::string_view> lines = Lines(ini);
  const bool crlf = ini.find("\r\n") != std::string_view::npos;
  std::string out;
  bool inForums = false, done = false;
  size_t lastInSection = std::string::npos;  // out's size after the last line of [Forums]
  auto add = [&](std::string_view line) {
    out.append(line);
    if (line.empty() || line.back() != '\r') {
      if (crlf) out += '\r';
    }
    out += '\n';
  };
  for (std::string_view line : lines) {
    std::string_view section, value;
    if (IsSection(line, &section)) {
      inForums = SameName(section, "Forums");
      add(line);
      if (inForums) lastInSection = out.size();
      continue;
    }
    if (inForums && KeyOf(line, &value) == forum) {
      if (!done) add(entry);
      done = true;
      lastInSection = out.size();
      continue;
    }
    add(line);
    if (inForums && !Trim(line).empty()) lastInSection = out.size();
  }
  if (done) return out;
  std::string line = entry + (crlf ? "\r\n" : "\n");
  if (lastInSection != std::string::npos) {
    out.insert(lastInSection, line);
  } else {
    if (!out.empty()) out += crlf ? "\r\n" : "\n";
    out += crlf ? "[Forums]\r\n" : "[Forums]\n";
    out += line;
  }
  return out;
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
  if (FileExists(path) && !ReadWholeFile(path, &old)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  const std::string temp = path + ".tmp";
  File out = File::CreateForWriting(temp);
  if (!out.IsOpen() || !out.WriteAll(WithForumName(old, forum, name)) || !out.Flush()) {
    if (error) *error = "cannot write " + temp;
    out.Close();
    RemoveFile(temp);
    return false;
  }
  out.Close();
  // std::filesystem::rename replaces the old file in one step on both systems. (base's
  // ReplaceFile cannot be called from Windows builds yet: <windows.h> turns its definition
  // into ReplaceFileA.)
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot replace " + path + ": " + ec.message();
    RemoveFile(temp);
    return false;
  }
  return true;
}

}  // namespace sorvane
