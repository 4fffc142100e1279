// Painting the rounded button: colours, the edge in its look, the image and the caption,
// composed in a memory bitmap and copied in one block.
#include <windows.h>

#include "controls/rrbutton/rrbutton.h"
#include "controls/rrbutton/rrbutton_layout.h"
#include "controls/rrbutton/rrbutton_state.h"
#include "ui/gdi.h"

namespace sorvane {

namespace {

// Draws the button by composing it in a BackBuffer of the client size and copying it to the target
// in one BitBlt, with both device contexts clipped to s->region so nothing lands outside the
// rounded shape. RefreshRRButtonColors recomputes the face and the four palette colours whenever
// the system button face differs from lastSystemFace, so a system colour change shows at the next
// paint. On a palette display those colours also go into a four-entry logical palette and become
// palette-relative. The face brush stays selected in the memory DC, so each RoundedRect fills with
// the face while drawing its one-pixel outline; DrawEdge draws the look ChooseEdgeLook picks and
// DrawContent the image and caption for the interaction state.
constexpr COLORREF kPaletteRelative = 0x02000000;
// The caption is read into a buffer of this size, so longer window text is cut to 1023 characters.
constexpr int kCaptionSize = 1024;

bool IsPaletteDisplay() {
  WindowDC screen(nullptr);
  if (!screen.dc()) return false;
  // NUMCOLORS is -1 on displays deeper than 8 bits per pixel, so true means a palette-based
  // display.
  return GetDeviceCaps(screen.dc(), NUMCOLORS) != -1 &&
         (GetDeviceCaps(screen.dc(), RASTERCAPS) & RC_PALETTE) != 0;
}

void RebuildPalette(RRButtonState* s) {
  s->palette.Reset();
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[4];
  } log = {0x300, 4, {}};
  for (int i = 0; i < 4; ++i) {
    const COLORREF c = s->paletteColors[i];
    log.entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  s->palette.Reset(CreatePalette(reinterpret_cast<LOGPALETTE*>(&log)));
  // Once the palette exists each colour gets the palette-relative mark, so GDI maps it to the
  // nearest entry of the selected palette; RefreshRRButtonColors masks the mark off before
  // comparing.
  for (COLORREF& c : s->paletteColors) c = (c & 0xFFFFFF) | kPaletteRelative;
  // The face takes its palette-relative form, and the face brush is then created from it.
  s->faceColor = s->paletteColors[0];
}

// RoundRect with a 1-pixel pen of COLOR, filled with the brush selected in DC.
void RoundedRect(const RRButtonState* s, HDC dc, COLORREF color, int l, int t, int r, int b) {
  Pen pen(CreatePen(PS_SOLID, 1, color));
  SelectedObject usePen(dc, pen.Get());
  RoundRect(dc, l, t, r, b, s->cornerDiameter, s->cornerDiameter);
}

void Notify(const RRButtonState* s, UINT code) {
  SendMessageA(s->parent, code, reinterpret_cast<WPARAM>(s->self), s->id);
}

void DrawEdge(const RRButtonState* s, HDC dc, int w, int h) {
  // The focus ring is drawn only for a focusable button that holds the focus.
  const bool focused = s->focusable != 0 && GetFocus() == s->self;
  const COLORREF hilight = GetSysColor(COLOR_3DHILIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  switch (ChooseEdgeLook(s->fixedState, s->state, s->border)) {
    case EdgeLook::Raised:
      Notify(s, RRBN_RAISED);
      // The highlight outline at the top-left and the shadow outline one pixel down-right, then
      // the face rectangle inside covers all but their outer pixels, leaving light above-left and
      // dark below-right; Pressed swaps the two.
      RoundedRect(s, dc, hilight, 0, 0, w - 1, h - 1);
      RoundedRect(s, dc, shadow, 1, 1, w, h);
      RoundedRect(s, dc, s->faceColor, 1, 1, w - 1, h - 1);
      if (focused && (s->border != 0 || s->fixedState != 0))
        RoundedRect(s, dc, s->paletteColors[2], 2, 2, w - 2, h - 2);
      break;
    case EdgeLook::Pressed:
      Notify(s, RRBN_PRESSED);
      RoundedRect(s, dc, hilight, 1, 1, w, h);
      RoundedRect(s, dc, shadow, 0, 0, w - 1, h - 1);
      RoundedRect(s, dc, s->faceColor, 1, 1, w - 1, h - 1);
      if (focused && s->fixedState != 0)
        RoundedRect(s, dc, s->paletteColors[2], 2, 2, w - 2, h - 2);
      break;
    case EdgeLook::Flat:
      if (s->border == 0) Notify(s, RRBN_FLAT);
      // An interactive flat button stops one pixel short, as the other looks do; a fixed one
      // covers the full client size.
      if (s->fixedState == 0)
        RoundedRect(s, dc, s->faceColor, 0, 0, w - 1, h - 1);
      else
        RoundedRect(s, dc, s->faceColor, 0, 0, w, h);
      if (focused && s->border == 0)
        RoundedRect(s, dc,
                    s->fixedState == 0 ? GetSysColor(COLOR_INFOBK) : s->paletteColors[2], 0, 0,
                    w - 1, h - 1);
      break;
  }
}

void DrawImage(const RRButtonState* s, HDC dc, HANDLE image, int x, int y) {
  if (!image) return;
  // Icons are scaled to imageWidth x imageHeight; bitmaps are drawn at their own size, since
  // DrawState works it out from a zero width and height.
  if (s->imageType == IMAGE_ICON)
    DrawIconEx(dc, x, y, static_cast<HICON>(image), s->imageWidth, s->imageHeight, 0, nullptr,
               DI_NORMAL);
  else
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, x, y, 0, 0, DST_BITMAP);
}

// The first non-null handle, so a missing state image falls back: with no pressed image, the
// pressed look uses the hot image, then the main one.
HANDLE FirstOf(HANDLE a, HANDLE b, HANDLE c) { return a ? a : (b ? b : c); }

RECT Shifted(RECT r) {
  OffsetRect(&r, 1, 1);
  return r;
}

void Caption(HDC dc, const char* text, RECT r, COLORREF color, UINT format) {
  SetTextColor(dc, color);
  DrawTextA(dc, text, -1, &r, format);
}

// The image and the caption by interaction state.
void DrawContent(const RRButtonState* s, HDC dc, int w, int h, const char* caption) {
  ImageLayout layout;
  layout.placement = s->imagePlacement;
  layout.explicitX = s->imageX;
  layout.explicitY = s->imageY;
  layout.width = s->imageWidth;
  layout.height = s->imageHeight;
  layout.marginLeft = s->imageMarginLeft;
  layout.marginTop = s->imageMarginTop;
  layout.marginRight = s->imageMarginRight;
  layout.marginBottom = s->imageMarginBottom;
  const ImagePoint at = PlaceImage(layout, w, h);

  const RECT a = {s->textMarginLeft, s->textMarginTop, w - s->textMarginRight,
                  h - s->textMarginBottom};
  const RECT b = a;
  // Text of a pressed interactive button moves one pixel down and right; a fixed-state button
  // keeps it still.
  const RECT c = s->fixedState != 0 ? a : Shifted(a);
  const UINT format = s->textFormat;
  const COLORREF hilight = GetSysColor(COLOR_3DHILIGHT);

  if (s->state == kStatePressed) {
    // The image shifts with the text unless the state is fixed or imageNoShift is set.
    const int shift = (s->fixedState != 0 || s->imageNoShift != 0) ? 0 : 1;
    if (s->image)
      DrawImage(s, dc, FirstOf(s->pressedImage.Get(), s->hotImage.Get(), s->image), at.x + shift,
                at.y + shift);
    // The etched copy is the caption in the highlight colour one pixel further down-right, drawn
    // before the real caption so it shows as an engraved edge.
    if (s->etchedText) Caption(dc, caption, Shifted(c), hilight, format);
    Caption(dc, caption, c, s->pressedTextColor, format);
  } else if (s->state == kStateHot) {
    if (s->image)
      DrawImage(s, dc, FirstOf(s->hotImage.Get(), s->pressedImage.Get(), s->image), at.x, at.y);
    if (s->etchedText) Caption(dc, caption, Shifted(b), hilight, format);
    Caption(dc, caption, b, s->hotTextColor, format);
  } else {
    const bool enabled = IsWindowEnabled(s->self) != FALSE;
    if (s->image)
      DrawImage(s, dc, enabled ? s->image : FirstOf(s->disabledImage.Get(), s->image, nullptr),
                at.x, at.y);
    // A disabled button always draws the etched, shadow-coloured caption, whatever etchedText
    // says.
    if (!enabled) {
      Caption(dc, caption, Shifted(a), hilight, format);
      Caption(dc, caption, a, GetSysColor(COLOR_BTNSHADOW), format);
    } else {
      if (s->etchedText) Caption(dc, caption, Shifted(a), hilight, format);
      Caption(dc, caption, a, s->textColor, format);
    }
  }
}

void UsePalette(const RRButtonState* s, HDC dc) {
  if (!s->palette) return;
  // Selected as a background palette, so the button does not take the system palette over from the
  // foreground window.
  SelectPalette(dc, s->palette.Get(), TRUE);
  RealizePalette(dc);
}

}  // namespace

void RefreshRRButtonColors(RRButtonState* s) {
  const COLORREF system = GetSysColor(COLOR_BTNFACE);
  // A palette-relative face compares by its colour.
  s->faceColor = FollowSystemFace(s->faceColor & 0xFFFFFF, s->lastSystemFace, system);
  s->paletteColors[0] = s->faceColor;
  // Slot 1 is sixteen units darker than the system face; the slots match the four logical palette
  // entries in order.
  s->paletteColors[1] = DarkerFace(system);
  s->paletteColors[2] = GetSysColor(COLOR_INFOBK);
  s->paletteColors[3] = GetSysColor(COLOR_SCROLLBAR);
  // Stored after the comparison, so the next refresh and DrawRRButton compare with this system
  // face.
  s->lastSystemFace = system;
  if (IsPaletteDisplay()) RebuildPalette(s);
  s->faceBrush.Reset(CreateSolidBrush(s->faceColor));
}

void DrawRRButton(HWND button, HDC dc) {
  RRButtonState* s = RRButtonFrom(button);
  if (!s || !dc) return;
  // Picks up a system face change at the next paint, even when no WM_SYSCOLORCHANGE arrived.
  if (GetSysColor(COLOR_BTNFACE) != s->lastSystemFace) RefreshRRButtonColors(s);
  RECT client;
  GetClientRect(button, &client);
  const int w = client.right;
  const int h = client.bottom;
  // An empty client area draws nothing and leaves the clip untouched.
  if (w <= 0 || h <= 0) return;
  char caption[kCaptionSize] = {};
  GetWindowTextA(button, caption, kCaptionSize);

  // The target is clipped too, so the BitBlt of the whole rectangle leaves the pixels outside the
  // rounded shape as they were.
  SelectClipRgn(dc, s->region.Get());
  UsePalette(s, dc);
  {
    BackBuffer buffer(dc, w, h);
    if (HDC mem = buffer.dc()) {
      UsePalette(s, mem);
      SelectClipRgn(mem, s->region.Get());
      SelectedObject useFont(mem, s->font ? s->font : GetStockObject(ANSI_VAR_FONT));
      SetBkMode(mem, s->textBkMode);
      SetBkColor(mem, s->textBkColor);
      // Filling with the system face first means any pixel the edge and content leave unpainted
      // shows that colour.
      FillRect(mem, &client, GetSysColorBrush(COLOR_BTNFACE));
      SelectedObject useBrush(mem, s->faceBrush.Get());

      DrawEdge(s, mem, w, h);
      DrawContent(s, mem, w, h, caption);

      BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    }
  }
  // The clip is removed because the device context belongs to the caller.
  SelectClipRgn(dc, nullptr);
}

LRESULT OnRRButtonPaint(HWND window) {
  PaintScope paint(window);
  DrawRRButton(window, paint.dc());
  return 0;
}

}  // namespace sorvane
