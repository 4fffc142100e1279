// The editor's wide text beyond ui/wide_text.h (whose WideFromUtf8 decodes by the program's
// own rules): UTF-16 back to UTF-8, and the code pages of its ANSI interface.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/utf8.h"
#include "ui/wide_text.h"

namespace sorvane {

// A lone surrogate becomes U+FFFD.
inline std::string Utf8FromWide(const wchar_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = SurrogatePairCharacter(text[i], text[i + 1]);
      ++i;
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
