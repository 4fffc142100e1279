// UTF-8 to and from the system's wide characters (UTF-16) for the editor's UTF-8 mode, decoded
// by the program's own rules (an ill-formed sequence is one U+FFFD, as the caret sees it), so
// that nothing depends on the ANSI code page or on how a Windows version treats bad bytes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/utf8.h"

namespace sorvane {

inline void AppendWide(char32_t cp, std::wstring& out) {
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (cp >> 10));
    out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
  } else if (cp >= 0xD800 && cp <= 0xDFFF) {
    out += static_cast<wchar_t>(kReplacementCharacter);
  } else {
    out += static_cast<wchar_t>(cp);
  }
}

inline std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    AppendWide(ch.cp, out);
    pos += ch.length;
  }
  return out;
}

// A lone surrogate becomes U+FFFD.
inline std::string Utf8FromWide(const wchar_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacementCharacter;
    }
    AppendUtf8(cp, out);
  }
  return out;
}

// Bytes in a code page (CP_ACP, 1252, ...) as wide characters.
inline std::wstring WideFromCodePage(UINT codePage, std::string_view text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

// Wide characters in the ANSI code page, as Windows makes CF_TEXT from CF_UNICODETEXT.
inline std::string AnsiFromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}

}  // namespace sorvane
