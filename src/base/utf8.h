// UTF-8 text as the program reads it: decoded character by character, never trusted to be
// well formed. An ill-formed sequence counts as one character, U+FFFD, as long as its longest
// valid start (at least one byte), so stepping forward or back always lands on the same
// character starts and never loops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Char {
  char32_t cp = 0;
  uint32_t length = 0;  // bytes; 0 only at or past the end of the text
};

// The character starting at byte POS of TEXT.
Utf8Char DecodeUtf8(std::string_view text, size_t pos);

// Start of the character after the one at POS (text.size() at the end; POS itself past it).
size_t NextUtf8Char(std::string_view text, size_t pos);
// Start of the character that ends at POS (0 at the start), as forward stepping finds it.
size_t PrevUtf8Char(std::string_view text, size_t pos);

// Appends the UTF-8 form of cp; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(char32_t cp, std::string& out);

// True when every byte of TEXT belongs to a well-formed character.
bool IsValidUtf8(std::string_view text);

}  // namespace sorvane
