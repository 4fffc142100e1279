// Conversion of Unicode text to Windows-1252 with the base-letter fallback.
#include "mail/windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/ansi_text.h"
#include "base/utf8.h"

namespace sorvane::mail {

namespace {

struct FallbackEntry {
  uint32_t cp;
  unsigned char byte;
};

#include "mail/windows1252_table.inc"

// What a byte 0x00..0xFF stands for when it is read as Windows-1252: the byte itself, '?', or
// nothing (-1) — one lookup in the hot loop of plain text.
struct ByteMap {
  int16_t to[256];
  bool same[256];  // ASCII that stands for itself
  ByteMap() {
    for (int b = 0; b < 256; ++b) {
      const char32_t cp = AnsiCharacter(static_cast<unsigned char>(b));
      std::string one;
      AppendWindows1252(cp == 0 ? 0xFFFD : cp, one);
      to[b] = one.empty() ? -1 : static_cast<int16_t>(static_cast<unsigned char>(one[0]));
      same[b] = b < 0x80 && to[b] == b;
    }
  }
};

const ByteMap& SingleBytes() {
  static const ByteMap map;
  return map;
}

}  // namespace

void AppendWindows1252(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r' && cp != '\f') {
      out += '?';
    } else {
      out += static_cast<char>(cp);
    }
    return;
  }
  if (cp < 0xA0) {
    out += '?';  // C1 controls
    return;
  }
  if (cp <= 0xFF) {
    out += static_cast<char>(cp);
    return;
  }
  if ((cp >= 0x300 && cp <= 0x36F) || cp == 0xFEFF) return;
  if (cp >= 0xFF01 && cp <= 0xFF5E) {  // fullwidth forms: their ASCII letters
    out += static_cast<char>(cp - 0xFEE0);
    return;
  }
  unsigned char byte = 0;
  if (AnsiByteOf(cp, &byte)) {  // the characters of bytes 0x80..0x9F
    out += static_cast<char>(byte);
    return;
  }
  const FallbackEntry* end = kFallback + sizeof kFallback / sizeof kFallback[0];
  const FallbackEntry* hit = std::lower_bound(
      kFallback, end, cp, [](const FallbackEntry& e, char32_t v) { return e.cp < v; });
  out += hit != end && hit->cp == cp ? static_cast<char>(hit->byte) : '?';
}

void AppendUtf8As1252(std::string_view bytes, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const ByteMap& map = SingleBytes();
  size_t n = bytes.size(), i = 0;
  out.reserve(out.size() + n);
  while (i < n) {
    // Runs of ASCII that stands for itself are copied whole: most mail is.
    size_t run = i;
    while (run < n && map.same[s[run]]) ++run;
    out.append(bytes.data() + i, run - i);
    i = run;
    if (i >= n) break;
    if (s[i] < 0x80) {
      int16_t b = map.to[s[i++]];
      if (b >= 0) out += static_cast<char>(b);
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes, i);
    // An ill-formed sequence decodes to U+FFFD too; only the character itself is one.
    if (c.cp == kReplacementCharacter && bytes.substr(i, 3) != "\xEF\xBF\xBD") {
      out += '?';
    } else {
      AppendWindows1252(c.cp, out);
    }
    i += c.length;
  }
}

void AppendBytesAs1252(std::string_view bytes, std::string& out) {
  const ByteMap& map = SingleBytes();
  out.reserve(out.size() + bytes.size());
  for (char c : bytes) {
    int16_t b = map.to[static_cast<unsigned char>(c)];
    if (b >= 0) out += static_cast<char>(b);
  }
}

void AppendUndeclaredAs1252(std::string_view bytes, std::string& out) {
  if (IsValidUtf8(bytes)) {
    AppendUtf8As1252(bytes, out);
  } else {
    AppendBytesAs1252(bytes, out);
  }
}

namespace {

// Controls are "?" in both encodings; the byte order mark is no text.
bool AppendSharedRule(char32_t cp, std::string& out) {
  if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r' && cp != '\f') ||
      (cp >= 0x80 && cp < 0xA0)) {
    out += '?';
    return true;
  }
  return cp == 0xFEFF;
}

}  // namespace

void AppendForumChar(char32_t cp, ForumEncoding encoding, std::string& out) {
  if (encoding == ForumEncoding::kWindows1252) {
    AppendWindows1252(cp, out);
  } else if (cp < 0x80 && cp >= 0x20) {
    out += static_cast<char>(cp);
  } else if (!AppendSharedRule(cp, out)) {
    sorvane::AppendUtf8(cp, out);
  }
}

void AppendUtf8Text(std::string_view bytes, ForumEncoding encoding, std::string& out) {
  if (encoding == ForumEncoding::kWindows1252) {
    AppendUtf8As1252(bytes, out);
    return;
  }
  const ByteMap& map = SingleBytes();
  size_t n = bytes.size(), i = 0;
  out.reserve(out.size() + n);
  while (i < n) {
    size_t run = i;
    while (run < n && map.same[static_cast<unsigned char>(bytes[run])]) ++run;
    out.append(bytes.data() + i, run - i);
    i = run;
    if (i >= n) break;
    const Utf8Char c = DecodeUtf8(bytes, i);
    AppendForumChar(c.cp, encoding, out);
    i += c.length;
  }
}

void AppendBytesAsText(std::string_view bytes, ForumEncoding encoding, std::string& out) {
  if (encoding == ForumEncoding::kWindows1252) {
    AppendBytesAs1252(bytes, out);
    return;
  }
  out.reserve(out.size() + bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t cp = AnsiCharacter(b);
    // The five undefined bytes have no character: U+FFFD, as "?" in Windows-1252.
    AppendForumChar(cp == 0 && b != 0 ? 0xFFFD : cp, encoding, out);
  }
}

void AppendUndeclaredText(std::string_view bytes, ForumEncoding encoding, std::string& out) {
  if (IsValidUtf8(bytes)) {
    AppendUtf8Text(bytes, encoding, out);
  } else {
    AppendBytesAsText(bytes, encoding, out);
  }
}

std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t cr = text.find('\r', start);
    if (cr == std::string_view::npos) {
      out.append(text, start, std::string_view::npos);
      return out;
    }
    out.append(text, start, cr - start);
    out += '\n';
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace sorvane::mail
