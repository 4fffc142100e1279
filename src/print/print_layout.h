// Page geometry of a print job, its document name, the printer's font height and the device
// name in a profile's printer entry.
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// What the printer reports, in its device units.
struct PrinterMetrics {
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int logPixelsX = 0;
  int logPixelsY = 0;
  int fontHeight = 0;        // tmHeight of the selected font
  int externalLeading = 0;   // tmExternalLeading
};

// Where lines go: line k of a page fills LineTop(k) to LineTop(k + 1), from offsetX across
// lineWidth.
struct PageLayout {
  int offsetX = 0;
  int offsetY = 0;
  int lineWidth = 0;
  int pageHeight = 0;
  int lineHeight = 0;
  int linesPerPage = 1;

  int LineTop(int k) const { return offsetY + k * lineHeight; }
};

// Lines are as wide as the paper less the left margin and three quarters of an inch; a page
// holds the paper's height less the top margin and an inch. At least one line goes on a page,
// however small the paper or tall the font.
PageLayout ComputePageLayout(const PrinterMetrics& m);

struct LocalDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

// "TEMBA Printout - 11-29-2008 - 14:05:09".
std::string PrintJobName(const LocalDateTime& when);

// The device name of a "device,driver,port" entry, without surrounding blanks.
std::string DeviceNameFromProfile(std::string_view entry);

// Cell height of a font of POINTS points on a device of LOGPIXELSY; 0 when there is no sensible
// height (no points, or beyond what a font can be).
int PrinterFontHeight(int points, int logPixelsY);

}  // namespace sorvane
