// Supplementary characters shaped by Uniscribe, with fonts tried in turn for a missing glyph.
#include "ui/supplementary_text.h"

#include <usp10.h>

#include <string>

#include "ui/wide_text.h"

namespace sorvane {

namespace {

// Tried in order for a character the DC's font lacks: Windows' emoji and symbol fonts, then
// those a Debian system (and the project's Wine prefixes) has.
constexpr const wchar_t* kFallbackFaces[] = {L"Segoe UI Emoji", L"Segoe UI Symbol", L"Symbola",
                                             L"Noto Emoji", L"DejaVu Sans"};

bool StartsPair(std::wstring_view text, size_t i) {
  return i + 1 < text.size() && IS_HIGH_SURROGATE(text[i]) && IS_LOW_SURROGATE(text[i + 1]);
}

// The glyph of PAIR in the font selected into DC and its advance; false when the font has
// none (Uniscribe then gives the font's default glyph, or says the script is not in it).
bool ShapePair(HDC dc, const wchar_t pair[2], WORD* glyph, int* advance) {
  SCRIPT_CACHE cache = nullptr;
  SCRIPT_ANALYSIS analysis{};
  WORD glyphs[4] = {};
  WORD clusters[2] = {};
  SCRIPT_VISATTR attributes[4] = {};
  int count = 0;
  bool found = false;
  if (SUCCEEDED(ScriptShape(dc, &cache, pair, 2, 4, &analysis, glyphs, clusters, attributes, &count)) &&
      count == 1) {
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof properties;
    int advances[4] = {};
    GOFFSET offsets[4] = {};
    ABC abc{};
    found = SUCCEEDED(ScriptGetFontProperties(dc, &cache, &properties)) && glyphs[0] != 0 &&
            glyphs[0] != properties.wgDefault &&
            SUCCEEDED(ScriptPlace(dc, &cache, glyphs, count, attributes, &analysis, advances,
                                  offsets, &abc));
    if (found) {
      *glyph = glyphs[0];
      *advance = advances[0];
    }
  }
  ScriptFreeCache(&cache);
  return found;
}

int Ascent(HDC dc) {
  TEXTMETRICW metrics{};
  return GetTextMetricsW(dc, &metrics) ? metrics.tmAscent : 0;
}

// A supplementary character's glyph, in the DC's font or in a fallback font of the same size,
// which stays selected into the DC for as long as this lives.
class FoundGlyph {
 public:
  FoundGlyph(HDC dc, char32_t cp) : dc_(dc) {
    std::wstring units;
    AppendUtf16(cp, units);
    const wchar_t* pair = units.c_str();
    if (ShapePair(dc, pair, &glyph_, &advance_)) {
      found_ = true;
      return;
    }
    LOGFONTW face{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof face, &face) != sizeof face) return;
    face.lfCharSet = DEFAULT_CHARSET;
    const int ascent = Ascent(dc);
    for (const wchar_t* name : kFallbackFaces) {
      lstrcpynW(face.lfFaceName, name, LF_FACESIZE);
      HFONT font = CreateFontIndirectW(&face);
      if (!font) continue;
      const HGDIOBJ old = SelectObject(dc, font);
      wchar_t chosen[LF_FACESIZE] = {};
      GetTextFaceW(dc, LF_FACESIZE, chosen);
      // A face the system lacks is mapped to another font, whose glyphs prove nothing.
      if (lstrcmpiW(chosen, name) == 0 && ShapePair(dc, pair, &glyph_, &advance_)) {
        font_ = font;
        old_ = old;
        lift_ = ascent - Ascent(dc);
        found_ = true;
        return;
      }
      SelectObject(dc, old);
      DeleteObject(font);
    }
  }
  ~FoundGlyph() {
    if (!font_) return;
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  FoundGlyph(const FoundGlyph&) = delete;
  FoundGlyph& operator=(const FoundGlyph&) = delete;

  bool Found() const { return found_; }
  int Advance() const { return advance_; }
  void Draw(int x, int y, const RECT& clip, bool opaque) const {
    const UINT options = ETO_GLYPH_INDEX | ETO_CLIPPED | (opaque ? ETO_OPAQUE : 0);
    ExtTextOutW(dc_, x, y + lift_, options, &clip, reinterpret_cast<LPCWSTR>(&glyph_), 1, nullptr);
  }

 private:
  HDC dc_;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  WORD glyph_ = 0;
  int advance_ = 0;
  int lift_ = 0;  // how much lower the fallback's top stands, for one baseline
  bool found_ = false;
};

int RunWidth(HDC dc, std::wstring_view run) {
  SIZE size{};
  return GetTextExtentPoint32W(dc, run.data(), static_cast<int>(run.size()), &size) ? size.cx : 0;
}

// Calls RUN(text, x) for each stretch without a surrogate pair and PAIR(cp, x) for each pair,
// X moving on by the width each gives back.
template <typename Run, typename Pair>
int ForEachPiece(std::wstring_view text, Run run, Pair pair) {
  int x = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    if (!StartsPair(text, i)) {
      ++i;
      continue;
    }
    if (i > start) x += run(text.substr(start, i - start), x);
    x += pair(SurrogatePairCharacter(text[i], text[i + 1]), text.substr(i, 2), x);
    i += 2;
    start = i;
  }
  if (start < text.size()) x += run(text.substr(start), x);
  return x;
}

}  // namespace

bool HasSurrogatePair(std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsPair(text, i)) return true;
  return false;
}

int DrawSupplementaryCharacter(HDC dc, int x, int y, const RECT& clip, char32_t cp, bool opaque) {
  if (cp < 0x10000 || cp > 0x10FFFF) return -1;
  const FoundGlyph glyph(dc, cp);
  if (!glyph.Found()) return -1;
  glyph.Draw(x, y, clip, opaque);
  return glyph.Advance();
}

int WideTextWidth(HDC dc, std::wstring_view text) {
  return ForEachPiece(
      text, [dc](std::wstring_view run, int) { return RunWidth(dc, run); },
      [dc](char32_t cp, std::wstring_view pair, int) {
        const FoundGlyph glyph(dc, cp);
        return glyph.Found() ? glyph.Advance() : RunWidth(dc, pair);
      });
}

int DrawWideText(HDC dc, int x, int y, const RECT& clip, std::wstring_view text) {
  auto drawRun = [&](std::wstring_view run, int at) {
    ExtTextOutW(dc, x + at, y, ETO_CLIPPED, &clip, run.data(), static_cast<UINT>(run.size()), nullptr);
    return RunWidth(dc, run);
  };
  return ForEachPiece(text, drawRun, [&](char32_t cp, std::wstring_view pair, int at) {
    const FoundGlyph glyph(dc, cp);
    if (!glyph.Found()) return drawRun(pair, at);
    glyph.Draw(x + at, y, clip, false);
    return glyph.Advance();
  });
}

}  // namespace sorvane
