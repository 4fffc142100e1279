// Forum text between its stored bytes and the wide characters of the Win32 "W" functions.
// Windows-1252 forums are converted with code page 1252 and UTF-8 forums with CP_UTF8, named
// explicitly: nothing here depends on the system's ANSI code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/utf8.h"

namespace sorvane {

// CP as UTF-16: a surrogate pair beyond U+FFFF, U+FFFD for a surrogate code point.
inline void AppendUtf16(char32_t cp, std::wstring& out) {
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

// The character a high and a low surrogate stand for together.
constexpr char32_t SurrogatePairCharacter(wchar_t high, wchar_t low) {
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
         (static_cast<char32_t>(low) - 0xDC00);
}

// Decoded by the program's own rules (base/utf8.h): an ill-formed sequence is one U+FFFD,
// as the editor's caret sees it, on every Windows version.
std::wstring WideFromUtf8(std::string_view text);
std::wstring WideFromAnsi1252(std::string_view text);
// TEXT as its forum holds it: UTF-8 when UTF8, else Windows-1252.
std::wstring WideFromForumText(std::string_view text, bool utf8);

std::string Utf8FromWide(std::wstring_view text);
// Characters Windows-1252 cannot hold become "?"; COULDNOTHOLD (when given) tells whether
// any did.
std::string Ansi1252FromWide(std::wstring_view text, bool* couldNotHold = nullptr);

// The text of WINDOW read with the wide functions, so that every character typed or pasted
// into it is kept; and the same as UTF-8.
std::wstring WindowTextWide(HWND window);
std::string WindowTextUtf8(HWND window);
// Item INDEX of a combo box's list, read the same way; empty when there is no such item.
std::wstring ComboItemTextWide(HWND combo, LRESULT index);

// The face text of any script is drawn in where a control's own font is a raster font (the
// dialogs' "MS Sans Serif"), which holds the glyphs of one code page only. Windows links its
// outline faces to fonts of the other scripts (font linking), and the program's Wine prefix
// links this one likewise.
constexpr wchar_t kUnicodeTwinFace[] = L"Tahoma";

// For wide text drawn where FONT is used: a new font the caller deletes, "Tahoma" of FONT's
// height and weight, when FONT is a raster font; null when FONT is an outline font, which the
// system's font linking already completes (the caller then draws in FONT itself).
HFONT CreateUnicodeTwinFont(HFONT font);

}  // namespace sorvane
