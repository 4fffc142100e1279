// Dialog units, child controls placed in them, and dialog centring.
#include "ui/dialog_geometry.h"

namespace sorvane {

namespace {

// Pixels per 4 horizontal and per 8 vertical dialog units of DIALOG's font.
SIZE BaseUnits(HWND dialog) {
  // Mapping a 4 by 8 unit rectangle gives the pixels of the font's base units. Each is held at 1
  // or more, so the pixel-to-unit conversions below never divide by zero.
  RECT r = {0, 0, 4, 8};
  MapDialogRect(dialog, &r);
  return SIZE{r.right > 0 ? r.right : 1, r.bottom > 0 ? r.bottom : 1};
}

}  // namespace

// MulDiv rounds to the nearest. Example: a base width of 7 pixels turns 10 units into 10 * 7 / 4 =
// 17.5, so 18 pixels.
int DialogUnitsToPixelsX(HWND dialog, int du) { return MulDiv(du, BaseUnits(dialog).cx, 4); }
int DialogUnitsToPixelsY(HWND dialog, int du) { return MulDiv(du, BaseUnits(dialog).cy, 8); }
// The inverse of the conversions above, through the same base units.
int PixelsToDialogUnitsX(HWND dialog, int px) { return MulDiv(px, 4, BaseUnits(dialog).cx); }
int PixelsToDialogUnitsY(HWND dialog, int px) { return MulDiv(px, 8, BaseUnits(dialog).cy); }

RECT ChildRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // The two points of the rectangle go from screen coordinates to the parent's client coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

namespace {

// CREATE makes the control at its place in pixels; it then gets the dialog's font.
template <typename Create>
HWND PlaceDialogControl(HWND dialog, int id, int x, int y, int cx, int cy, Create create) {
  RECT r = {x, y, x + cx, y + cy};
  // Maps the place and size from dialog units to pixels. The width passed on is right minus left
  // of the mapped rectangle.
  MapDialogRect(dialog, &r);
  HWND control =
      create(r, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
             reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)));
  if (control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    // FALSE: the control is not redrawn now, as it is only being created.
    if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return control;
}

}  // namespace

HWND CreateDialogControl(HWND dialog, int id, const char* className, const std::string& text,
                         int x, int y, int cx, int cy, DWORD style, DWORD exStyle) {
  // The lambda captures by reference, which holds because PlaceDialogControl calls it before
  // returning.
  return PlaceDialogControl(dialog, id, x, y, cx, cy, [&](const RECT& r, HMENU menu, HINSTANCE module) {
    return CreateWindowExA(exStyle, className, text.c_str(), style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, dialog, menu, module, nullptr);
  });
}

HWND CreateWideDialogControl(HWND dialog, int id, const wchar_t* className,
                             const std::wstring& text, int x, int y, int cx, int cy, DWORD style,
                             DWORD exStyle) {
  return PlaceDialogControl(dialog, id, x, y, cx, cy, [&](const RECT& r, HMENU menu, HINSTANCE module) {
    return CreateWindowExW(exStyle, className, text.c_str(), style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, dialog, menu, module, nullptr);
  });
}

RECT ClampRectInto(RECT r, const RECT& bounds) {
  const LONG width = r.right - r.left;
  const LONG height = r.bottom - r.top;
  // A rectangle larger than BOUNDS ends with its right and bottom edges inside, and its left and
  // top outside. Example: bounds 0 to 100, width 150, left -10: left becomes 0, right 150 exceeds
  // 100, so left becomes -50.
  if (r.left < bounds.left) r.left = bounds.left;
  if (r.top < bounds.top) r.top = bounds.top;
  r.right = r.left + width;
  r.bottom = r.top + height;
  if (r.right > bounds.right) r.left = bounds.right - width;
  if (r.bottom > bounds.bottom) r.top = bounds.bottom - height;
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}

void CenterDialogOn(HWND owner, HWND dialog, int yOffset) {
  RECT ownerRect, dialogRect;
  GetWindowRect(owner, &ownerRect);
  GetWindowRect(dialog, &dialogRect);
  const LONG width = dialogRect.right - dialogRect.left;
  const LONG height = dialogRect.bottom - dialogRect.top;
  RECT r;
  // Example: an owner at left 100 and 800 wide, with a dialog 300 wide, gives 100 + 400 - 150 =
  // 350.
  r.left = ownerRect.left + (ownerRect.right - ownerRect.left) / 2 - width / 2;
  r.top = ownerRect.top + (ownerRect.bottom - ownerRect.top) / 2 - height / 2 + yOffset;
  r.right = r.left + width;
  r.bottom = r.top + height;
  // The work area is clamped last, so it wins where it and the owner's window disagree.
  r = ClampRectInto(r, ownerRect);
  RECT workArea;
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0)) r = ClampRectInto(r, workArea);
  // SWP_NOSIZE keeps the dialog's size, so the zero width and height are ignored.
  SetWindowPos(dialog, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace sorvane
