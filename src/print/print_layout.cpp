// Page geometry, job name, font height and device name of a print job.
#include "print/print_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace sorvane {

PageLayout ComputePageLayout(const PrinterMetrics& m) {
  PageLayout layout;
  layout.offsetX = m.physicalOffsetX;
  layout.offsetY = m.physicalOffsetY;
  layout.lineWidth = (m.physicalWidth - m.physicalOffsetX) - m.logPixelsX * 3 / 4;
  layout.pageHeight = (m.physicalHeight - m.physicalOffsetY) - m.logPixelsY;
  layout.lineHeight = m.fontHeight + m.externalLeading;
  // A page that holds no whole line would put every line on the first page, past its end, or
  // divide by zero; one line per page is the least that makes progress.
  layout.linesPerPage =
      layout.lineHeight > 0 ? std::max(1, layout.pageHeight / layout.lineHeight) : 1;
  return layout;
}

std::string PrintJobName(const LocalDateTime& t) {
  char text[80];
  std::snprintf(text, sizeof text, "TEMBA Printout - %02d-%02d-%04d - %02d:%02d:%02d", t.month,
                t.day, t.year, t.hour, t.minute, t.second);
  return text;
}

std::string DeviceNameFromProfile(std::string_view entry) {
  std::string_view name = entry.substr(0, entry.find(','));
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  return std::string(name);
}

int PrinterFontHeight(int points, int logPixelsY) {
  if (points <= 0 || logPixelsY <= 0) return 0;
  const int64_t height = static_cast<int64_t>(points) * logPixelsY / 72;
  if (height > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int>(height);
}

}  // namespace sorvane
