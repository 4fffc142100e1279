// The 3D progress bar's buffers: the shaded bar built line by line, and each frame composed
// from it and copied in one block.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "controls/pgbar3d/pgbar3d.h"
#include "controls/pgbar3d/pgbar3d_shades.h"
#include "controls/pgbar3d/pgbar3d_state.h"
#include "ui/gdi.h"

namespace sorvane {

namespace {

// The flag bit that PALETTERGB sets; a colour carrying it is matched against the palette selected
// into the DC.
constexpr COLORREF kPaletteRelative = 0x02000000;

bool IsPaletteDisplay(HDC dc) {
  // NUMCOLORS is -1 on displays with more than 8 bits per pixel, so only palette-based displays
  // pass.
  return GetDeviceCaps(dc, NUMCOLORS) != -1 && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
}

void MakePalette(PGBar3DState* s) {
  // Room for the header and kShadeCount entries, read in place as a LOGPALETTE.
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + kShadeCount * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  log->palVersion = 0x300;
  log->palNumEntries = kShadeCount;
  for (int i = 0; i < kShadeCount; ++i) {
    const COLORREF c = s->shades[i];
    log->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  s->palette.Reset(CreatePalette(log));
  // Set only after the palette is built from the plain colours. BuildPGBar3D copies a fresh table
  // each time, so the flag is never added to an already flagged table.
  for (COLORREF& c : s->shades) c |= kPaletteRelative;
}

void UsePalette(const PGBar3DState* s, HDC dc) {
  // Without a palette, each DC keeps its default one.
  if (!s->palette) return;
  SelectPalette(dc, s->palette.Get(), FALSE);
  RealizePalette(dc);
}

void DrawShading(const PGBar3DState* s, int w, int h) {
  const bool across = s->orientation == 0;
  // One line per pixel across the thickness: orientation 0 draws h horizontal lines and any other
  // value draws w vertical ones. A size of 0 yields no lines.
  const std::vector<int> rows = ShadeRows(across ? h - 1 : w - 1);
  int scheme = s->colorScheme;
  if (scheme < 0 || scheme >= kShadeSchemes) scheme = 0;
  HDC dc = s->bar.dc();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each line's shade indexes the chosen scheme's 24 entries. usePen is declared after pen, so
    // it leaves scope first.
    Pen pen(CreatePen(PS_SOLID, 1, s->shades[scheme * kShadesPerScheme + rows[i]]));
    SelectedObject usePen(dc, pen.Get());
    const int at = static_cast<int>(i);
    if (across) {
      MoveToEx(dc, 0, at, nullptr);
      LineTo(dc, w, at);
    } else {
      MoveToEx(dc, at, 0, nullptr);
      LineTo(dc, at, h);
    }
  }
}

// The filled part of a W x H bar.
RECT FilledPart(const PGBar3DState* s, int w, int h) {
  // Both extents are worked out and the direction picks one. A width of 200 at position 30 of
  // range 100 gives fillWidth 60, which direction 1 turns into {140, 0, 200, h}.
  const int fillWidth = FilledExtent(w, s->position, s->range);
  const int fillHeight = FilledExtent(h, s->position, s->range);
  switch (s->direction) {
    case 1: return {w - fillWidth, 0, w, h};
    case 2: return {0, h - fillHeight, w, h};
    case 3: return {0, 0, w, fillHeight};
    default: return {0, 0, fillWidth, h};
  }
}

void CopyPart(HDC to, HDC from, const RECT& part) {
  BitBlt(to, part.left, part.top, part.right - part.left, part.bottom - part.top, from, part.left,
         part.top, SRCCOPY);
}

}  // namespace

void FreePGBar3DBuffers(PGBar3DState* s) {
  s->compose.Reset();
  s->bar.Reset();
  s->overlay.Reset();
}

void BuildPGBar3D(HWND window, PGBar3DState* s) {
  // Old buffers are freed first, so a failed build leaves none and DrawPGBar3D falls back to the
  // background.
  FreePGBar3DBuffers(s);
  RECT client;
  GetClientRect(window, &client);
  WindowDC windowDC(window);
  HDC dc = windowDC.dc();
  if (!dc) return;
  // A bitmap needs at least one pixel; an empty bar simply shows nothing.
  const int w = client.right > 0 ? client.right : 1;
  const int h = client.bottom > 0 ? client.bottom : 1;
  s->compose = BackBuffer(dc, w, h);
  s->bar = BackBuffer(dc, w, h);
  s->overlay = BackBuffer(dc, w, h);
  // The three buffers exist together or not at all.
  if (!s->compose || !s->bar || !s->overlay) {
    FreePGBar3DBuffers(s);
    return;
  }
  SetBkMode(s->compose.dc(), TRANSPARENT);
  SetBkMode(s->overlay.dc(), TRANSPARENT);
  const std::vector<uint32_t> table = ShadeTable();
  std::memcpy(s->shades, table.data(), sizeof s->shades);
  if (IsPaletteDisplay(dc)) MakePalette(s);
  // The palette is selected before shading, so the pens' palette-relative colours resolve against
  // it.
  UsePalette(s, s->bar.dc());
  UsePalette(s, s->overlay.dc());
  // The real client size is passed, so a zero-size bar gets no shading lines.
  DrawShading(s, client.right, client.bottom);
}

void DrawPGBar3D(HWND bar, HDC dc) {
  PGBar3DState* s = PGBar3DFrom(bar);
  if (!s || !dc) return;
  RECT client;
  GetClientRect(bar, &client);
  const int w = client.right;
  const int h = client.bottom;
  if (!s->compose) {  // no buffers yet: show the background
    FillRect(dc, &client, s->backgroundBrush.Get());
    return;
  }
  HDC compose = s->compose.dc();
  HDC overlay = s->overlay.dc();
  // Compose starts each frame as plain background, and the filled part is laid over it below.
  FillRect(compose, &client, s->backgroundBrush.Get());
  const RECT part = FilledPart(s, w, h);
  SelectedObject composeFont;
  SelectedObject overlayFont;
  if (s->textMode != 0) {
    if (s->textMode == 1) {
      // Mode 1 shows the position followed by a percent sign in both texts, such as "42%" at
      // position 42. Other non-zero modes draw the texts set by message.
      std::snprintf(s->barText, sizeof s->barText, "%d%%", s->position);
      std::memcpy(s->backText, s->barText, sizeof s->backText);
    }
    RECT text = client;
    if (s->angleFont) {
      composeFont = SelectedObject(compose, s->angleFont.Get());
      overlayFont = SelectedObject(overlay, s->angleFont.Get());
      SIZE extent = {};
      GetTextExtentPoint32A(compose, s->barText,
                            static_cast<int>(std::strlen(s->barText)), &extent);
      TextBox box = {text.left, text.top, text.right, text.bottom};
      // The adjusted rectangle is used for this frame only, while the returned format replaces
      // textFormat for later frames too.
      s->textFormat = PlaceAngledText(s->direction, box, extent.cx, extent.cy, s->textFormat);
      text = {box.left, box.top, box.right, box.bottom};
    } else if (s->font) {
      composeFont = SelectedObject(compose, s->font);
      overlayFont = SelectedObject(overlay, s->font);
    }
    // The overlay gets the whole shaded bar with the bar text on it, and compose gets the
    // background with the back text. Copying only the filled part of the overlay shows the bar
    // text over the fill and the back text over the rest.
    BitBlt(overlay, 0, 0, w, h, s->bar.dc(), 0, 0, SRCCOPY);
    RECT r = text;
    SetTextColor(overlay, s->barTextColor);
    DrawTextA(overlay, s->barText, -1, &r, s->textFormat);
    r = text;
    SetTextColor(compose, s->backTextColor);
    DrawTextA(compose, s->backText, -1, &r, s->textFormat);
    CopyPart(compose, overlay, part);
  } else {
    CopyPart(compose, s->bar.dc(), part);
  }
  UsePalette(s, dc);
  // The frame reaches the target in one block, and the fonts selected above stay selected until
  // this copy.
  BitBlt(dc, 0, 0, w, h, compose, 0, 0, SRCCOPY);
}

LRESULT OnPGBar3DPaint(HWND window) {
  PaintScope paint(window);
  DrawPGBar3D(window, paint.dc());
  return 0;
}

}  // namespace sorvane
