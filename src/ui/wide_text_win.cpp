// Conversions between forum text and wide characters through the system's converters.
#include "ui/wide_text.h"

#include <climits>

namespace sorvane {

namespace {

// The code page number handed to the system converters for forums stored in Windows-1252.
constexpr UINT kWindows1252 = 1252;

// Converts in two passes: the first, with no buffer, returns the count of wide characters needed,
// and the second fills a string of exactly that size. Empty text, text over INT_MAX bytes (the
// converter takes an int length) and a failed conversion all give an empty string.
std::wstring WideFrom(UINT codePage, std::string_view text) {
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return {};
  const int n = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), n, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), n, &wide[0], length);
  return wide;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out;
  // UTF-16 never needs more units than UTF-8 has bytes (one byte gives one unit, four bytes give a
  // surrogate pair), so this reserve holds the whole result.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    AppendUtf16(ch.cp, out);
    pos += ch.length;
  }
  return out;
}

std::wstring WideFromAnsi1252(std::string_view text) { return WideFrom(kWindows1252, text); }

std::wstring WideFromForumText(std::string_view text, bool utf8) {
  return utf8 ? WideFromUtf8(text) : WideFromAnsi1252(text);
}

std::string Utf8FromWide(std::wstring_view text) {
  // A UTF-16 unit becomes at most three UTF-8 bytes, so capping the input at INT_MAX / 3 keeps the
  // output's length within the int the converter returns.
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX / 3)) return {};
  const int n = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), n, &out[0], length, nullptr, nullptr);
  return out;
}

std::string Ansi1252FromWide(std::wstring_view text, bool* couldNotHold) {
  // Cleared first, so an empty or failed conversion reports that nothing was replaced.
  if (couldNotHold) *couldNotHold = false;
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return {};
  const int n = static_cast<int>(text.size());
  // No best-fit mapping: a character the code page lacks is a "?", never a look-alike.
  const DWORD flags = WC_NO_BEST_FIT_CHARS;
  const int length =
      WideCharToMultiByte(kWindows1252, flags, text.data(), n, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string out(static_cast<size_t>(length), '\0');
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(kWindows1252, flags, text.data(), n, &out[0], length, "?", &usedDefault);
  if (couldNotHold) *couldNotHold = usedDefault != FALSE;
  return out;
}

std::wstring WindowTextWide(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // The extra unit holds the terminating null GetWindowTextW writes; the count it returns excludes
  // that null, and the resize drops it.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int n = GetWindowTextW(window, &text[0], static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return text;
}

std::string WindowTextUtf8(HWND window) { return Utf8FromWide(WindowTextWide(window)); }

std::wstring ComboItemTextWide(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};  // CB_ERR: no such item
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT n = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(&text[0]));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}


HFONT CreateUnicodeTwinFont(HFONT font) {
  if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  LOGFONTW face{};
  if (GetObjectW(font, sizeof face, &face) != sizeof face) return nullptr;
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  // Only the text metrics tell a raster font from an outline one, so the font is selected into a
  // screen DC to read them, then deselected before the DC is released.
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW tm{};
  const BOOL measured = GetTextMetricsW(screen, &tm);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  // With neither the vector nor the TrueType bit set the font is raster; otherwise, or when
  // measuring failed, the result is null.
  if (!measured || (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0) return nullptr;
  // The raster font's character height, so that the rows keep their height.
  face.lfHeight = -(tm.tmHeight - tm.tmInternalLeading);
  // A zero width lets the font mapper pick the width for the height, DEFAULT_CHARSET keeps the
  // raster font's character set from narrowing the match, and OUT_TT_PRECIS prefers a TrueType
  // face.
  face.lfWidth = 0;
  face.lfCharSet = DEFAULT_CHARSET;
  face.lfOutPrecision = OUT_TT_PRECIS;
  lstrcpynW(face.lfFaceName, kUnicodeTwinFace, LF_FACESIZE);
  return CreateFontIndirectW(&face);
}

}  // namespace sorvane
