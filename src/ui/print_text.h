// Printing a text on the default printer: 10-point "Courier", wrapped at word boundaries,
// page after page, without a dialog.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// True when the job was handed to the spooler; false for an empty text, no default printer or
// any failure before the document started. Nothing is reported to the user. A UTF-8 TEXT (a
// message of a UTF-8 forum) is measured and drawn with the wide text functions in "Courier
// New", an outline face the system links to fonts of other scripts; ANSI text in "Courier".
bool PrintText(const std::string& text, bool utf8 = false);

// Device name of the default printer, or "" when there is none.
std::string GetDefaultPrinterName();

// A font of POINTS points for DC (0 = the screen), face name at most 31 characters; 0 when the
// face is empty, POINTS is not positive or the font cannot be made.
HFONT CreatePrinterFont(HDC dc, const std::string& faceName, int points);

// TEXT wrapped to MAXWIDTH pixels in the font selected into DC, lines joined with CR LF; a UTF-8
// TEXT is measured in wide characters and broken only between whole characters.
std::string WrapTextToWidth(const std::string& text, HDC dc, int maxWidth, bool utf8 = false);

}  // namespace sorvane
