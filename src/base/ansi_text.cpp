// Windows-1252 bytes and their characters.
#include "base/ansi_text.h"

#include "base/utf8.h"

namespace sorvane {

namespace {

// Bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char32_t kAnsiUpperHalf[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

}  // namespace

char32_t AnsiCharacter(unsigned char byte) {
  // Outside 0x80..0x9F, each byte is the code point of the same number.
  return byte >= 0x80 && byte < 0xA0 ? kAnsiUpperHalf[byte - 0x80] : byte;
}

bool AnsiByteOf(char32_t cp, unsigned char* byte) {
  // ASCII and 0xA0..0xFF map straight back; code points 0x80..0x9F fall through to the table.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    *byte = static_cast<unsigned char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    // The zero slots of the undefined bytes never match.
    if (kAnsiUpperHalf[i] == cp && cp != 0) {
      *byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendAnsiAsUtf8(std::string_view text, std::string& out) {
  for (char c : text) {
    const char32_t cp = AnsiCharacter(static_cast<unsigned char>(c));
    // A 0 from a nonzero byte marks an undefined byte; a NUL byte stays U+0000.
    AppendUtf8(cp == 0 && c != 0 ? kReplacementCharacter : cp, out);
  }
}

bool NarrowUtf8ToAnsi(std::string_view text, std::string* out) {
  out->clear();
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    unsigned char byte;
    // U+FFFD is refused whether it came from ill-formed input or was written out, since the code
    // page has no byte for it.
    if (c.cp == kReplacementCharacter || !AnsiByteOf(c.cp, &byte)) return false;
    *out += static_cast<char>(byte);
    pos += c.length;
  }
  return true;
}

// Words that fail are dropped, so the result can be shorter, and its positions need not match
// WORDS.
std::vector<std::string> AnsiWordsOf(const std::vector<std::string>& words) {
  std::vector<std::string> held;
  for (const std::string& word : words) {
    std::string ansi;
    if (NarrowUtf8ToAnsi(word, &ansi)) held.push_back(std::move(ansi));
  }
  return held;
}

std::string AnsiOrMarkedUtf8(std::string_view text) {
  constexpr size_t kMarkSize = sizeof kUtf8TextMark - 1;
  std::string ansi;
  // A Windows-1252 text that begins as the mark does ("ï»¿") is marked too, or it would be
  // taken for it.
  if (NarrowUtf8ToAnsi(text, &ansi) && ansi.compare(0, kMarkSize, kUtf8TextMark) != 0) return ansi;
  // The mark comes before the UTF-8 as it was given.
  return kUtf8TextMark + std::string(text);
}

std::string Utf8OfAnsiOrMarked(std::string_view kept) {
  constexpr size_t kMarkSize = sizeof kUtf8TextMark - 1;
  // After the mark, the text is already UTF-8.
  if (kept.substr(0, kMarkSize) == kUtf8TextMark) return std::string(kept.substr(kMarkSize));
  std::string utf8;
  AppendAnsiAsUtf8(kept, utf8);
  return utf8;
}

}  // namespace sorvane
