// The rounded button's RRB_ setters and getters, its images, font and size.
#include <windows.h>

#include <cstring>

#include "controls/rrbutton/rrbutton.h"
#include "controls/rrbutton/rrbutton_state.h"

namespace sorvane {

namespace {

// Handles the RRB_ messages and the font, size and image-handle messages by writing fields of
// RRButtonState. OnRRButtonOwnMessage splits the RRB_ ids by value: those from RRB_GETROUND up go
// to Getter, the rest to Setter, and either clears handled for an id it does not know. Most
// setters store wParam and repaint only when lParam is non-zero; the image, image size, image
// position and cursor setters never repaint and take effect at the next paint. Images are held in
// LoadedImage slots that release what they held before taking a new one.
LRESULT Set(RRButtonState* s, int& field, WPARAM wParam, LPARAM lParam) {
  field = static_cast<int>(wParam);
  if (lParam) RedrawRRButton(s);
  return 0;
}

LRESULT SetColor(RRButtonState* s, COLORREF& field, WPARAM wParam, LPARAM lParam) {
  field = static_cast<COLORREF>(wParam);
  if (lParam) RedrawRRButton(s);
  return 0;
}

// Loads the image called NAME (a resource name or id, or a file path when it has a ".") into
// SLOT, releasing what the slot held; a null NAME only empties the slot.
void LoadSlot(RRButtonState* s, LoadedImage& slot, WPARAM type, LPARAM name) {
  // The slot is emptied first, so a failed load leaves it empty rather than holding the old image.
  slot.Reset();
  if (!name) return;
  const char* text = reinterpret_cast<const char*>(name);
  // LR_LOADMAP3DCOLORS swaps the grey shades of the image for the current 3D system colours.
  UINT flags = LR_LOADMAP3DCOLORS;
  // A small number is a resource id, not an address.
  if (!IS_INTRESOURCE(text) && std::strchr(text, '.')) flags |= LR_LOADFROMFILE;
  // Files load without a module; resource names and ids come from s->imageModule. The type is the
  // IMAGE_ constant in wParam, and 0, 0 loads at the image's own size.
  slot.Reset(LoadImageA((flags & LR_LOADFROMFILE) ? nullptr : s->imageModule, text,
                        static_cast<UINT>(type), 0, 0, flags));
}

LRESULT SetImage(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null name keeps the recorded image type, so clearing a slot does not change how the
  // remaining image is drawn.
  if (lParam) s->imageType = static_cast<int>(wParam);
  switch (msg) {
    case RRB_SETIMAGE: {
      // Only a string name is recorded for RRB_GETIMAGENAME; a numeric id keeps the old name.
      // Zero-filling first and copying at most size - 1 characters keeps the stored name
      // terminated even when it is cut.
      if (lParam && !IS_INTRESOURCE(lParam)) {
        std::memset(s->imageName, 0, sizeof s->imageName);
        std::strncpy(s->imageName, reinterpret_cast<const char*>(lParam),
                     sizeof s->imageName - 1);
      }
      LoadSlot(s, s->ownImage, wParam, lParam);
      s->image = s->ownImage.Get();
      // A new main image resets the drawn size to 16 x 16, or 0 x 0 when the load failed; clearing
      // it with a null name keeps the size.
      if (lParam) s->imageWidth = s->imageHeight = s->image ? 16 : 0;
      return 0;
    }
    case RRB_SETHOTIMAGE: LoadSlot(s, s->hotImage, wParam, lParam); return 0;
    case RRB_SETPRESSEDIMAGE: LoadSlot(s, s->pressedImage, wParam, lParam); return 0;
    default: LoadSlot(s, s->disabledImage, wParam, lParam); return 0;
  }
}

LRESULT Setter(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (msg) {
    case RRB_SETROUND: {
      const int diameter = static_cast<int>(wParam);
      // A negative diameter becomes 0.
      s->cornerDiameter = diameter > 0 ? diameter : 0;
      RECT client;
      GetClientRect(s->self, &client);
      // The shape is rebuilt at once from the client size so the new corner diameter shows without
      // waiting for a resize.
      ReshapeRRButton(s, -1, -1, client.right + 2, client.bottom + 2);
      if (lParam) RedrawRRButton(s);
      return 0;
    }
    case RRB_SETFACECOLOR:
      s->faceColor = static_cast<COLORREF>(wParam);
      // RefreshRRButtonColors also rebuilds the face brush and palette colours; FollowSystemFace
      // returns the new face unchanged unless the system face changed since the last refresh.
      RefreshRRButtonColors(s);
      if (lParam) RedrawRRButton(s);
      return DefWindowProcA(s->self, msg, wParam, lParam);
    case RRB_SETTEXTBKMODE: return Set(s, s->textBkMode, wParam, lParam);
    case RRB_SETTEXTBKCOLOR: return SetColor(s, s->textBkColor, wParam, lParam);
    case RRB_SETTEXTCOLOR: return SetColor(s, s->textColor, wParam, lParam);
    case RRB_SETPRESSEDTEXTCOLOR: return SetColor(s, s->pressedTextColor, wParam, lParam);
    case RRB_SETHOTTEXTCOLOR: return SetColor(s, s->hotTextColor, wParam, lParam);
    case RRB_SETETCHEDTEXT: return Set(s, s->etchedText, wParam, lParam);
    // Normalised to 0 or 1, e.g. 5 becomes 1.
    case RRB_SETBORDER: return Set(s, s->border, wParam != 0 ? 1 : 0, lParam);
    case RRB_SETFIXEDSTATE:
      s->fixedState = static_cast<int>(wParam);
      // A fixed state also makes the button unfocusable; setting it back to 0 does not restore
      // focusable.
      if (s->fixedState != 0) s->focusable = 0;
      // The fixed look maps to the matching interaction state: 1 flat gives 0 normal, 2 raised
      // gives 1 hot, 3 pressed gives 2 pressed.
      s->state = s->fixedState != 0 ? s->fixedState - 1 : kStateNormal;
      if (lParam) RedrawRRButton(s);
      return 0;
    case RRB_SETHOVERCURSOR:
      // A cursor handle in lParam wins; otherwise wParam is the id of a system cursor.
      s->hoverCursor = lParam ? reinterpret_cast<HCURSOR>(lParam)
                              : LoadCursorA(nullptr, MAKEINTRESOURCEA(wParam));
      return 0;
    case RRB_SETFOCUSABLE: return Set(s, s->focusable, wParam, lParam);
    case RRB_REDRAW: RedrawRRButton(s); return 0;
    case RRB_SETTEXTFORMAT:
      s->textFormat = static_cast<UINT>(wParam);
      if (lParam) RedrawRRButton(s);
      return 0;
    case RRB_SETTEXTMARGINLEFT: return Set(s, s->textMarginLeft, wParam, lParam);
    case RRB_SETTEXTMARGINTOP: return Set(s, s->textMarginTop, wParam, lParam);
    case RRB_SETTEXTMARGINRIGHT: return Set(s, s->textMarginRight, wParam, lParam);
    case RRB_SETTEXTMARGINBOTTOM: return Set(s, s->textMarginBottom, wParam, lParam);
    case RRB_SETIMAGEPOS:
      // Negative values are the placement codes -1 to -9 and keep the old explicit point; a
      // non-negative wParam is an explicit x with lParam as y, and placement 0 makes PlaceImage
      // use that point.
      if (static_cast<int>(wParam) < 0) {
        s->imagePlacement = static_cast<int>(wParam);
      } else {
        s->imagePlacement = 0;
        s->imageX = static_cast<int>(wParam);
        s->imageY = static_cast<int>(lParam);
      }
      return 0;
    case RRB_SETIMAGESIZE:
      s->imageWidth = static_cast<int>(wParam);
      s->imageHeight = static_cast<int>(lParam);
      return 0;
    case RRB_SETIMAGENOSHIFT: s->imageNoShift = static_cast<int>(wParam); return 0;
    case RRB_SETIMAGEMARGINLEFT: return Set(s, s->imageMarginLeft, wParam, lParam);
    case RRB_SETIMAGEMARGINTOP: return Set(s, s->imageMarginTop, wParam, lParam);
    case RRB_SETIMAGEMARGINRIGHT: return Set(s, s->imageMarginRight, wParam, lParam);
    case RRB_SETIMAGEMARGINBOTTOM: return Set(s, s->imageMarginBottom, wParam, lParam);
    case RRB_SETIMAGE:
    case RRB_SETHOTIMAGE:
    case RRB_SETPRESSEDIMAGE:
    case RRB_SETDISABLEDIMAGE: return SetImage(s, msg, wParam, lParam);
    default: handled = false; return 0;
  }
}

LRESULT Getter(RRButtonState* s, UINT msg, WPARAM wParam, bool& handled) {
  switch (msg) {
    case RRB_GETROUND: return s->cornerDiameter;
    case RRB_GETFACECOLOR: return s->faceColor;
    case RRB_GETFACEBRUSH: return reinterpret_cast<LRESULT>(s->faceBrush.Get());
    case RRB_GETTEXTBKMODE: return s->textBkMode;
    case RRB_GETTEXTBKCOLOR: return s->textBkColor;
    case RRB_GETTEXTCOLOR: return s->textColor;
    case RRB_GETPRESSEDTEXTCOLOR: return s->pressedTextColor;
    case RRB_GETHOTTEXTCOLOR: return s->hotTextColor;
    case RRB_GETETCHEDTEXT: return s->etchedText;
    case RRB_GETBORDER: return s->border;
    case RRB_GETFIXEDSTATE: return s->fixedState;
    case RRB_GETFOCUSABLE: return s->focusable;
    case RRB_GETTEXTFORMAT: return s->textFormat;
    case RRB_GETTEXTMARGINLEFT: return s->textMarginLeft;
    case RRB_GETTEXTMARGINTOP: return s->textMarginTop;
    case RRB_GETTEXTMARGINRIGHT: return s->textMarginRight;
    case RRB_GETTEXTMARGINBOTTOM: return s->textMarginBottom;
    case RRB_GETIMAGEPOS: return s->imagePlacement;
    case RRB_GETIMAGEWIDTH: return s->imageWidth;
    case RRB_GETIMAGEHEIGHT: return s->imageHeight;
    case RRB_GETIMAGEMARGINLEFT: return s->imageMarginLeft;
    case RRB_GETIMAGEMARGINTOP: return s->imageMarginTop;
    case RRB_GETIMAGEMARGINRIGHT: return s->imageMarginRight;
    case RRB_GETIMAGEMARGINBOTTOM: return s->imageMarginBottom;
    case RRB_GETIMAGENAME:
      // The bare characters: the caller's buffer supplies the terminating zero.
      if (wParam)
        std::memcpy(reinterpret_cast<char*>(wParam), s->imageName, std::strlen(s->imageName));
      return 0;
    default: handled = false; return 0;
  }
}

}  // namespace

LRESULT OnRRButtonOwnMessage(RRButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam,
                             bool& handled) {
  handled = true;
  // RRB_GETROUND is WM_USER + 101, so every getter id is at or above it and every setter below;
  // higher ids such as the RRBN_ codes reach Getter and come back unhandled.
  if (msg >= RRB_GETROUND) return Getter(s, msg, wParam, handled);
  return Setter(s, msg, wParam, lParam, handled);
}

LRESULT OnRRButtonSize(RRButtonState* s) {
  RECT client;
  GetClientRect(s->self, &client);
  // The shape follows every resize, rebuilt from the new client size.
  ReshapeRRButton(s, 0, 0, client.right + 1, client.bottom + 1);
  return 0;
}

LRESULT OnRRButtonSetFont(RRButtonState* s, WPARAM wParam, LPARAM lParam) {
  // A null font is ignored and the current one kept; the handle is only stored here.
  if (wParam) {
    s->font = reinterpret_cast<HFONT>(wParam);
    // Repaints only when asked and when the button is visible.
    if (lParam && IsWindowVisible(s->self)) RedrawRRButton(s);
  }
  return 0;
}

LRESULT OnRRButtonSetImageHandle(RRButtonState* s, WPARAM wParam, LPARAM lParam) {
  s->imageType = static_cast<int>(wParam);
  // The previous image goes back to the caller, a loaded one included: it is no longer ours.
  HANDLE previous = s->image;
  s->ownImage.Release();
  s->image = reinterpret_cast<HANDLE>(lParam);
  // As with RRB_SETIMAGE, the drawn size resets to 16 x 16 for a handle and 0 x 0 for null.
  s->imageWidth = s->imageHeight = lParam ? 16 : 0;
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace sorvane
