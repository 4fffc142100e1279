// Printing a text on the default printer: 10-point "Courier", wrapped at word boundaries,
// page after page, without a dialog.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// True when the job was handed to the spooler; false for an empty text, no default printer or
// any failure before the document started. Nothing is reported to the user.
bool PrintText(const std::string& text);

// Device name of the default printer, or "" when there is none.
std::string GetDefaultPrinterName();

// A font of POINTS points for DC (0 = the screen), face name at most 31 characters; 0 when the
// face is empty, POINTS is not positive or the font cannot be made.
HFONT CreatePrinterFont(HDC dc, const std::string& faceName, int points);

// TEXT wrapped to MAXWIDTH pixels in the font selected into DC, lines joined with CR LF.
std::string WrapTextToWidth(const std::string& text, HDC dc, int maxWidth);

}  // namespace sorvane
