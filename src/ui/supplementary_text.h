// Characters beyond the Basic Multilingual Plane (most emoji, rare ideographs), which UTF-16
// writes as surrogate pairs. GDI's text functions under Wine 8 draw each half of a pair as a
// missing glyph, whatever the font, and measure it so; Uniscribe shapes the pair into the
// font's one glyph on every system. These draw such characters through Uniscribe, in the DC's
// font or, where it has no glyph for one, in the first of the usual emoji and symbol fonts
// that has (Windows' own, then Debian's); every other character is drawn by GDI as before.
#pragma once

#include <windows.h>

#include <string_view>

namespace sorvane {

// Whether TEXT holds a surrogate pair: text without one is left to GDI alone.
bool HasSurrogatePair(std::wstring_view text);

// Draws the character CP (U+10000 and above) with its left edge at X and its cell's top at Y,
// on the baseline the DC's font has there, clipped to CLIP (filled with the background colour
// first when OPAQUE). Returns its advance, or -1 when no font has a glyph for it (the caller
// then draws it as it would any other character).
int DrawSupplementaryCharacter(HDC dc, int x, int y, const RECT& clip, char32_t cp, bool opaque);

// The width TEXT takes in the DC's font, supplementary characters measured as drawn.
int WideTextWidth(HDC dc, std::wstring_view text);

// TEXT drawn at X, Y clipped to CLIP in the DC's colours and background mode: runs of other
// characters through ExtTextOutW, supplementary ones one by one as above. Returns its width.
int DrawWideText(HDC dc, int x, int y, const RECT& clip, std::wstring_view text);

}  // namespace sorvane
