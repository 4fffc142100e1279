// Parsing, editing and writing INI documents.
#include "base/ini_file.h"

namespace sorvane {

namespace {

std::string_view Trim(std::string_view s) {
  // Only blanks and tabs count: CR and LF were already split off by Parse.
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are raised to upper case, so "Main" matches "MAIN", while bytes of other
    // scripts must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// "[Name]" gives Name; anything else nothing.
std::optional<std::string_view> HeaderName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // The first ']' ends the name: "[Main] ; note" gives "Main", and "[]" gives an empty name.
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "Key=Value" line; nothing for other lines (comments start with ';').
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Blank lines and ';' comments hold no key; a line without '=' holds none either.
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // The '=' is looked for in the untrimmed line, since trimming does not move it; " Key = 1" gives
  // the key "Key".
  return Trim(line.substr(0, equals));
}

std::string ValueOf(std::string_view line) {
  // Only called on lines FindKey found, which all contain '='; everything after the first '=' is
  // the value, so "A=b=c" gives "b=c".
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // A value that is only a pair of matching quotes loses them: "'x'" becomes x, while "'x\"" is
  // kept as it stands.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  std::string section;
  // Lines before the first header get the empty section name.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(start, end - start);
    // Each line keeps its exact text, so lines Set does not touch are written back unchanged.
    Line line{std::string(text), section, false};
    // A header line is filed under its own section, which FindKey and Keys skip by its header
    // flag.
    if (auto name = HeaderName(text)) {
      section = std::string(*name);
      line.section = section;
      line.header = true;
    }
    doc.lines_.push_back(std::move(line));
    // A CR followed by LF is one line end; a lone CR or LF is one too, so "a\n\nb" gives "a", ""
    // and "b".
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return doc;
}

long IniDocument::FindKey(std::string_view section, std::string_view key) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // The first matching line wins, so of two lines with the same key Get reads the first and
    // Remove removes only that one.
    if (line.header || !SameName(line.section, section)) continue;
    const auto k = KeyOf(line.text);
    if (k && SameName(*k, key)) return static_cast<long>(i);
  }
  return -1;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const long i = FindKey(section, key);
  if (i < 0) return std::nullopt;
  return ValueOf(lines_[static_cast<size_t>(i)].text);
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  // The new line is written "Key=Value" without blanks or quotes, whatever the old line looked
  // like.
  std::string text = std::string(key) + "=" + std::string(value);
  const long i = FindKey(section, key);
  if (i >= 0) {
    lines_[static_cast<size_t>(i)].text = std::move(text);
    return;
  }
  // After the last line of the section (blank lines at its end stay after the new key).
  long last = -1;
  // Finds the last header or non-blank line of the section: with a header at 0, a key at 1, a
  // blank line at 2 and the next header at 3, the new key goes in at 2.
  for (size_t j = 0; j < lines_.size(); ++j)
    if (SameName(lines_[j].section, section) &&
        (lines_[j].header || !Trim(lines_[j].text).empty()))
      last = static_cast<long>(j);
  if (last < 0) {
    // No such section: a header is added at the end, and the new key follows it.
    lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), true});
    last = static_cast<long>(lines_.size()) - 1;
  }
  // The new line takes the section name as the file spells it, so later case-blind lookups still
  // match it.
  lines_.insert(lines_.begin() + last + 1,
                Line{std::move(text), lines_[static_cast<size_t>(last)].section, false});
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  const long i = FindKey(section, key);
  if (i >= 0) lines_.erase(lines_.begin() + i);
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (const Line& line : lines_) {
    if (line.header || !SameName(line.section, section)) continue;
    if (auto k = KeyOf(line.text)) keys.emplace_back(*k);
  }
  return keys;
}

// Every line gains CR LF, including the last, so "a\nb" is written as "a\r\nb\r\n".
std::string IniDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

}  // namespace sorvane
