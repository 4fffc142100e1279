// Fonts by face name and point size at the screen's resolution.
#include "dialogs/point_font.h"

#include "ui/gdi.h"

namespace sorvane {

namespace {

int CALLBACK TakeFirstCharSet(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM charSet) {
  *reinterpret_cast<BYTE*>(charSet) = font->lfCharSet;
  return 0;  // the first is enough
}

}  // namespace

HFONT CreatePointFont(const char* face, int points, int weight, BOOL italic, BOOL underline) {
  if (!face) face = "";
  int logPixelsY = 96;
  BYTE charSet = ANSI_CHARSET;
  {
    WindowDC screen(nullptr);
    if (screen.dc()) {
      logPixelsY = GetDeviceCaps(screen.dc(), LOGPIXELSY);
      // An empty face would enumerate every family; it has no character set of its own.
      if (*face)
        EnumFontFamiliesA(screen.dc(), face, TakeFirstCharSet,
                          reinterpret_cast<LPARAM>(&charSet));
    }
  }
  const int height = -(points * logPixelsY / 72);
  return CreateFontA(height, 0, 0, 0, weight, italic ? TRUE : FALSE, underline ? TRUE : FALSE,
                     FALSE, charSet, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace sorvane
