// Windows-1252 text beside UTF-8: the exact characters of its bytes, both ways. Nothing is
// approximated here: a character the code page cannot hold is reported, not replaced, so that
// a search never looks for "?" where the user typed a letter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// The character of a Windows-1252 byte; 0 for the five undefined bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D).
char32_t AnsiCharacter(unsigned char byte);

// The Windows-1252 byte of CP; false when the code page has none.
bool AnsiByteOf(char32_t cp, unsigned char* byte);

// Appends Windows-1252 TEXT as UTF-8; an undefined byte becomes U+FFFD.
void AppendAnsiAsUtf8(std::string_view text, std::string& out);

// UTF-8 TEXT as Windows-1252 in OUT; false (OUT then incomplete) when a character, or an
// ill-formed sequence, has no byte there.
bool NarrowUtf8ToAnsi(std::string_view text, std::string* out);

// The words of WORDS (UTF-8) that Windows-1252 can hold, as Windows-1252: what can be met in a
// text of that code page.
std::vector<std::string> AnsiWordsOf(const std::vector<std::string>& words);

// A UTF-8 byte order mark before a text in a file of Windows-1252 lines: the text after it is
// UTF-8. Older versions, which read the file as Windows-1252, show it garbled but keep it.
constexpr char kUtf8TextMark[] = "\xEF\xBB\xBF";

// UTF-8 TEXT as such a file keeps it: as Windows-1252 when the code page holds every character
// (as older versions wrote it), else marked UTF-8.
std::string AnsiOrMarkedUtf8(std::string_view text);

// The UTF-8 of a text kept so.
std::string Utf8OfAnsiOrMarked(std::string_view kept);

}  // namespace sorvane
