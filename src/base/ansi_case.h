// Case over Windows-1252 text: a..z and the accented letters 0xE0..0xFE (but 0xF7, the
// division sign) have their capitals 0x20 below them; 0xFF has no capital of its own. The
// search folds with the same table, so what the editor's find and the search match agree.
#pragma once

#include <array>
#include <string>

namespace sorvane {

constexpr bool IsUpperAnsi(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
}
constexpr bool IsLowerAnsi(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7);
}

// The bytes that keep a word going in CapitalizeAnsi and the editor's word count: ' - ’ ´.
constexpr bool IsAnsiApostrophe(unsigned char b) {
  return b == 0x27 || b == 0x2D || b == 0x92 || b == 0xB4;
}

namespace detail {
constexpr std::array<unsigned char, 256> MakeUpperAnsiTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<size_t>(b)] =
        static_cast<unsigned char>(IsLowerAnsi(static_cast<unsigned char>(b)) ? b - 0x20 : b);
  return table;
}
}  // namespace detail

// UpperCaseAnsi of every byte, as a table for scans that fold byte by byte.
inline constexpr std::array<unsigned char, 256> kUpperAnsi = detail::MakeUpperAnsiTable();
constexpr unsigned char UpperAnsi(unsigned char b) { return kUpperAnsi[b]; }

void UpperCaseAnsi(std::string& text);
void LowerCaseAnsi(std::string& text);
void ToggleCaseAnsi(std::string& text);
void CapitalizeAnsi(std::string& text);

}  // namespace sorvane
