// Fonts by face name and point size at the screen's resolution.
#include "dialogs/point_font.h"

namespace sorvane {

namespace {

int CALLBACK TakeFirstCharSet(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM charSet) {
  *reinterpret_cast<BYTE*>(charSet) = font->lfCharSet;
  return 0;  // the first is enough
}

}  // namespace

HFONT CreatePointFont(const char* face, int points, int weight, BOOL italic, BOOL underline) {
  if (!face) face = "";
  HDC screen = GetDC(nullptr);
  const int logPixelsY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  BYTE charSet = ANSI_CHARSET;
  // An empty face would enumerate every family; it has no character set of its own.
  if (screen && *face) EnumFontFamiliesA(screen, face, TakeFirstCharSet,
                                         reinterpret_cast<LPARAM>(&charSet));
  if (screen) ReleaseDC(nullptr, screen);
  const int height = -(points * logPixelsY / 72);
  return CreateFontA(height, 0, 0, 0, weight, italic ? TRUE : FALSE, underline ? TRUE : FALSE,
                     FALSE, charSet, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace sorvane
