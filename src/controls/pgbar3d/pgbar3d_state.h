// The 3D progress bar's per-window record and the handlers its window procedure calls.
#pragma once

#include <windows.h>

#include "controls/pgbar3d/pgbar3d_shades.h"
#include "ui/gdi.h"

namespace sorvane {

constexpr int kBarTextSize = 255;

// Made on WM_CREATE and deleted on WM_DESTROY; its address is in the window's extra bytes.
// Value-initialized, so every plain field starts at zero.
struct PGBar3DState {
  int position;
  int range;
  Brush backgroundBrush;
  // Realized in the bar and overlay buffers, so it must outlive them: declared before them.
  Palette palette;
  BackBuffer bar;      // the shaded bar, built once per size and look
  BackBuffer overlay;  // the bar with the bar text on it
  BackBuffer compose;  // each frame, copied to the screen in one block
  HFONT font;  // ownFont, or the host's from WM_SETFONT (never deleted here)
  Font ownFont;
  Font angleFont;
  int direction;    // 0 from the left, 1 from the right, 2 from the bottom, 3 from the top
  int orientation;  // 0: shading lines run horizontally
  int textAngle;
  COLORREF backgroundColor;
  int colorScheme;
  COLORREF barTextColor;
  COLORREF backTextColor;
  int textMode;  // 0 none, 1 the position and "%", otherwise the two texts
  UINT textFormat;
  char backText[kBarTextSize];
  char barText[kBarTextSize];
  COLORREF shades[kShadeCount];
};

PGBar3DState* PGBar3DFrom(HWND window);

// Frees the three buffers and, when the window gives a device context, builds them again
// with the shaded bar drawn into the bar buffer.
void BuildPGBar3D(HWND window, PGBar3DState* s);
// Frees the three buffers.
void FreePGBar3DBuffers(PGBar3DState* s);

LRESULT OnPGBar3DPaint(HWND window);

}  // namespace sorvane
