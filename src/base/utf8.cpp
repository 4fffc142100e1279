// Decoding and stepping through UTF-8, after Unicode's "maximal subpart" rule for ill-formed
// sequences (as the WHATWG decoder and every browser read them).
#include "base/utf8.h"

#include <cstring>

namespace sorvane {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, size_t pos) {
  if (pos >= text.size()) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const size_t left = text.size() - pos;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return {b0, 1};
  // Lead byte: how many continuation bytes follow, the smallest value it may start, and the
  // range its first continuation byte must fall in (which rules out overlong forms,
  // surrogates and values past U+10FFFF).
  size_t need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {kReplacementCharacter, 1};
  }
  for (size_t i = 1; i <= need; ++i) {
    if (i >= left) return {kReplacementCharacter, static_cast<uint32_t>(i)};
    const unsigned char b = p[i];
    const bool ok = i == 1 ? (b >= lo && b <= hi) : IsContinuation(b);
    if (!ok) return {kReplacementCharacter, static_cast<uint32_t>(i)};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, static_cast<uint32_t>(need + 1)};
}

size_t NextUtf8Char(std::string_view text, size_t pos) {
  if (pos >= text.size()) return pos;
  return pos + DecodeUtf8(text, pos).length;
}

size_t PrevUtf8Char(std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) return text.size();
  // A character is at most 4 bytes: look back for its lead byte. Continuation bytes that
  // the lead does not reach each stand alone.
  size_t start = pos - 1;
  while (start > 0 && pos - start < 4 &&
         IsContinuation(static_cast<unsigned char>(text[start])))
    --start;
  if (start + DecodeUtf8(text, start).length == pos) return start;
  return pos - 1;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    // Plain ASCII eight bytes at a time: most mail is.
    while (pos + 8 <= text.size()) {
      uint64_t w;
      std::memcpy(&w, text.data() + pos, 8);
      if (w & 0x8080808080808080ull) break;
      pos += 8;
    }
    if (pos >= text.size()) break;
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++pos;
      continue;
    }
    const Utf8Char c = DecodeUtf8(text, pos);
    // U+FFFD itself is well formed; an ill-formed sequence decodes to it too.
    if (c.cp == kReplacementCharacter && text.substr(pos, 3) != "\xEF\xBF\xBD") return false;
    pos += c.length;
  }
  return true;
}

}  // namespace sorvane
