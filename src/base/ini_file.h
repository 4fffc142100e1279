// Settings files in the INI form the Windows profile functions read and write: "[Section]"
// lines, "Key=Value" lines, anything else kept as it stands. Section and key names compare
// without regard to ASCII case; blanks around names and values do not count, and a value in
// matching quotes loses them, as GetPrivateProfileString reads it. Setting a value keeps every
// other line, comments and unknown keys included, so a file written by another version of the
// program loses nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

class IniDocument {
 public:
  IniDocument() = default;
  // The lines of BYTES (CR LF, LF or CR ends).
  static IniDocument Parse(std::string_view bytes);

  // The value of KEY in SECTION; nothing when either is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets KEY in SECTION to VALUE: in place when the key exists, else at the end of the
  // section, else in a new section at the end of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // Removes KEY from SECTION.
  void Remove(std::string_view section, std::string_view key);

  // The keys of SECTION in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  // The document as file bytes, every line ending in CR LF.
  std::string Serialize() const;

 private:
  struct Line {
    std::string text;
    std::string section;  // the section the line belongs to (for a header: its own name)
    bool header = false;
  };
  // Index of the line holding KEY in SECTION, or -1.
  long FindKey(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace sorvane
