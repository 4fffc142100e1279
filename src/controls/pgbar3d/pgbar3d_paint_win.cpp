// The 3D progress bar's buffers: the shaded bar built line by line, and each frame composed
// from it and copied in one block.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "controls/pgbar3d/pgbar3d.h"
#include "controls/pgbar3d/pgbar3d_shades.h"
#include "controls/pgbar3d/pgbar3d_state.h"

namespace sorvane {

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000;

void FreeBuffer(HDC& dc, HGDIOBJ& saved) {
  if (!dc) return;
  HGDIOBJ own = SelectObject(dc, saved);
  if (own) DeleteObject(own);
  DeleteDC(dc);
  dc = nullptr;
  saved = nullptr;
}

bool MakeBuffer(HDC window, int w, int h, HDC& dc, HGDIOBJ& saved) {
  dc = CreateCompatibleDC(window);
  if (!dc) return false;
  HBITMAP bitmap = CreateCompatibleBitmap(window, w, h);
  if (!bitmap) {
    DeleteDC(dc);
    dc = nullptr;
    return false;
  }
  saved = SelectObject(dc, bitmap);
  return true;
}

bool IsPaletteDisplay(HDC dc) {
  return GetDeviceCaps(dc, NUMCOLORS) != -1 && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
}

void MakePalette(PGBar3DState* s) {
  if (s->palette) DeleteObject(s->palette);
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + kShadeCount * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  log->palVersion = 0x300;
  log->palNumEntries = kShadeCount;
  for (int i = 0; i < kShadeCount; ++i) {
    const COLORREF c = s->shades[i];
    log->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  s->palette = CreatePalette(log);
  for (COLORREF& c : s->shades) c |= kPaletteRelative;
}

void UsePalette(const PGBar3DState* s, HDC dc) {
  if (!s->palette) return;
  SelectPalette(dc, s->palette, FALSE);
  RealizePalette(dc);
}

void DrawShading(const PGBar3DState* s, int w, int h) {
  const bool across = s->orientation == 0;
  const std::vector<int> rows = ShadeRows(across ? h - 1 : w - 1);
  int scheme = s->colorScheme;
  if (scheme < 0 || scheme >= kShadeSchemes) scheme = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    HPEN pen = CreatePen(PS_SOLID, 1, s->shades[scheme * kShadesPerScheme + rows[i]]);
    HGDIOBJ old = SelectObject(s->barDC, pen);
    const int at = static_cast<int>(i);
    if (across) {
      MoveToEx(s->barDC, 0, at, nullptr);
      LineTo(s->barDC, w, at);
    } else {
      MoveToEx(s->barDC, at, 0, nullptr);
      LineTo(s->barDC, at, h);
    }
    SelectObject(s->barDC, old);
    DeleteObject(pen);
  }
}

// The filled part of a W x H bar.
RECT FilledPart(const PGBar3DState* s, int w, int h) {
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
  FreeBuffer(s->composeDC, s->composeSavedBitmap);
  FreeBuffer(s->barDC, s->barSavedBitmap);
  FreeBuffer(s->overlayDC, s->overlaySavedBitmap);
}

void BuildPGBar3D(HWND window, PGBar3DState* s) {
  FreePGBar3DBuffers(s);
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  if (!dc) return;
  // A bitmap needs at least one pixel; an empty bar simply shows nothing.
  const int w = client.right > 0 ? client.right : 1;
  const int h = client.bottom > 0 ? client.bottom : 1;
  if (!MakeBuffer(dc, w, h, s->composeDC, s->composeSavedBitmap) ||
      !MakeBuffer(dc, w, h, s->barDC, s->barSavedBitmap) ||
      !MakeBuffer(dc, w, h, s->overlayDC, s->overlaySavedBitmap)) {
    FreePGBar3DBuffers(s);
    ReleaseDC(window, dc);
    return;
  }
  SetBkMode(s->composeDC, TRANSPARENT);
  SetBkMode(s->overlayDC, TRANSPARENT);
  const std::vector<uint32_t> table = ShadeTable();
  std::memcpy(s->shades, table.data(), sizeof s->shades);
  if (IsPaletteDisplay(dc)) MakePalette(s);
  ReleaseDC(window, dc);
  UsePalette(s, s->barDC);
  UsePalette(s, s->overlayDC);
  DrawShading(s, client.right, client.bottom);
}

void DrawPGBar3D(HWND bar, HDC dc) {
  PGBar3DState* s = PGBar3DFrom(bar);
  if (!s || !dc) return;
  RECT client;
  GetClientRect(bar, &client);
  const int w = client.right;
  const int h = client.bottom;
  if (!s->composeDC) {  // no buffers yet: show the background
    FillRect(dc, &client, s->backgroundBrush);
    return;
  }
  FillRect(s->composeDC, &client, s->backgroundBrush);
  const RECT part = FilledPart(s, w, h);
  HGDIOBJ composeFont = nullptr;
  HGDIOBJ overlayFont = nullptr;
  if (s->textMode != 0) {
    if (s->textMode == 1) {
      std::snprintf(s->barText, sizeof s->barText, "%d%%", s->position);
      std::memcpy(s->backText, s->barText, sizeof s->backText);
    }
    RECT text = client;
    if (s->angleFont) {
      composeFont = SelectObject(s->composeDC, s->angleFont);
      overlayFont = SelectObject(s->overlayDC, s->angleFont);
      SIZE extent = {};
      GetTextExtentPoint32A(s->composeDC, s->barText,
                            static_cast<int>(std::strlen(s->barText)), &extent);
      TextBox box = {text.left, text.top, text.right, text.bottom};
      s->textFormat = PlaceAngledText(s->direction, box, extent.cx, extent.cy, s->textFormat);
      text = {box.left, box.top, box.right, box.bottom};
    } else if (s->font) {
      composeFont = SelectObject(s->composeDC, s->font);
      overlayFont = SelectObject(s->overlayDC, s->font);
    }
    BitBlt(s->overlayDC, 0, 0, w, h, s->barDC, 0, 0, SRCCOPY);
    RECT r = text;
    SetTextColor(s->overlayDC, s->barTextColor);
    DrawTextA(s->overlayDC, s->barText, -1, &r, s->textFormat);
    r = text;
    SetTextColor(s->composeDC, s->backTextColor);
    DrawTextA(s->composeDC, s->backText, -1, &r, s->textFormat);
    CopyPart(s->composeDC, s->overlayDC, part);
  } else {
    CopyPart(s->composeDC, s->barDC, part);
  }
  UsePalette(s, dc);
  BitBlt(dc, 0, 0, w, h, s->composeDC, 0, 0, SRCCOPY);
  if (composeFont) SelectObject(s->composeDC, composeFont);
  if (overlayFont) SelectObject(s->overlayDC, overlayFont);
}

LRESULT OnPGBar3DPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  DrawPGBar3D(window, dc);
  EndPaint(window, &ps);
  return 0;
}

}  // namespace sorvane
