// Printing a text on the default printer through GDI's printing interface.
#include "ui/print_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "print/print_layout.h"
#include "base/utf8.h"
#include "print/text_wrap.h"
#include "ui/gdi.h"
#include "ui/supplementary_text.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"

namespace sorvane {

namespace {

constexpr DWORD kNameBufferSize = 512;

// A UTF-8 line as UTF-16, with the byte each UTF-16 unit starts at (and the line's length
// after the last), decoded as the rest of the program decodes UTF-8.
struct WideLine {
  std::wstring text;
  std::vector<size_t> byteAt;
};

WideLine WideLineFromUtf8(std::string_view line) {
  WideLine wide;
  wide.text.reserve(line.size());
  wide.byteAt.reserve(line.size() + 1);
  for (size_t pos = 0; pos < line.size();) {
    const Utf8Char c = DecodeUtf8(line, pos);
    const size_t units = wide.text.size();
    AppendUtf16(c.cp, wide.text);
    wide.byteAt.insert(wide.byteAt.end(), wide.text.size() - units, pos);
    pos += c.length;
  }
  wide.byteAt.push_back(line.size());
  return wide;
}

// Fitting bytes of a UTF-8 line: the whole characters whose wide text fits.
FitCounter DcWideFitCounter(HDC dc) {
  return [dc](std::string_view line, int maxWidth) {
    const WideLine wide = WideLineFromUtf8(line);
    INT fit = 0;
    SIZE extent{};
    if (!GetTextExtentExPointW(dc, wide.text.data(), static_cast<int>(wide.text.size()), maxWidth,
                               &fit, nullptr, &extent) ||
        fit <= 0)
      return 0;
    auto units = std::min(static_cast<size_t>(fit), wide.text.size());
    if (units < wide.text.size() && IS_LOW_SURROGATE(wide.text[units])) --units;
    return static_cast<int>(wide.byteAt[units]);
  };
}

// Fitting characters of a line in the font selected into DC; a failed query fits nothing.
FitCounter DcFitCounter(HDC dc) {
  return [dc](std::string_view line, int maxWidth) {
    INT fit = 0;
    SIZE extent{};
    if (!GetTextExtentExPointA(dc, line.data(), static_cast<int>(line.size()), maxWidth, &fit,
                               nullptr, &extent))
      return 0;
    return static_cast<int>(fit);
  };
}

// The printer DC and the font; the font is deselected before either is deleted (members go
// in reverse order).
class PrintResources {
 public:
  bool Open(const std::string& printer) {
    dc_.Reset(CreateDCA(nullptr, printer.c_str(), nullptr, nullptr));
    return static_cast<bool>(dc_);
  }
  bool MakeFont(bool utf8) {
    font_.Reset(CreatePrinterFont(dc_.dc(), utf8 ? "Courier New" : "Courier", 10));
    return static_cast<bool>(font_);
  }
  void Select() {
    if (!selected_) selected_.emplace(dc_.dc(), font_.Get());
  }
  void Deselect() { selected_.reset(); }
  HDC Dc() const { return dc_.dc(); }

 private:
  OwnedDC dc_;
  Font font_;
  std::optional<SelectedObject> selected_;
};

PageLayout MeasurePage(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  PrinterMetrics m;
  m.physicalOffsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  m.physicalOffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  m.physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  m.physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  m.logPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  m.logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  m.fontHeight = tm.tmHeight;
  m.externalLeading = tm.tmExternalLeading;
  return ComputePageLayout(m);
}

std::string JobNameNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return PrintJobName({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

void BeginPage(PrintResources& res) {
  StartPage(res.Dc());
  SetBkMode(res.Dc(), TRANSPARENT);
  SetTextColor(res.Dc(), RGB(0, 0, 0));
  res.Select();
}

// Draws the lines page after page; a new page starts only when a line is left for it.
void PrintLines(PrintResources& res, const PageLayout& layout,
                const std::vector<std::string>& lines, bool utf8) {
  const size_t perPage = static_cast<size_t>(layout.linesPerPage);
  for (size_t first = 0; first < lines.size(); first += perPage) {
    BeginPage(res);
    const size_t end = std::min(lines.size(), first + perPage);
    for (size_t i = first; i < end; ++i) {
      const int k = static_cast<int>(i - first);
      RECT rect{layout.offsetX, layout.LineTop(k), layout.offsetX + layout.lineWidth,
                layout.LineTop(k + 1)};
      const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
      if (utf8) {
        const WideLine wide = WideLineFromUtf8(lines[i]);
        if (HasSurrogatePair(wide.text)) {
          // Emoji and the like through Uniscribe (DrawTextW would print their halves), the
          // line centred as DT_VCENTER centres it.
          TEXTMETRICW metrics{};
          GetTextMetricsW(res.Dc(), &metrics);
          const int y = rect.top + (rect.bottom - rect.top - metrics.tmHeight) / 2;
          DrawWideText(res.Dc(), rect.left, y, rect, wide.text);
        } else {
          DrawTextW(res.Dc(), wide.text.data(), static_cast<int>(wide.text.size()), &rect, format);
        }
      } else {
        DrawTextA(res.Dc(), lines[i].data(), static_cast<int>(lines[i].size()), &rect, format);
      }
    }
    res.Deselect();
    EndPage(res.Dc());
  }
}

bool PrintOnDefaultPrinter(const std::string& text, bool utf8) {
  if (text.empty()) return false;
  const std::string printer = GetDefaultPrinterName();
  if (printer.empty()) return false;
  const std::string jobName = JobNameNow();

  PrintResources res;
  if (!res.Open(printer) || !res.MakeFont(utf8)) return false;
  res.Select();
  const PageLayout layout = MeasurePage(res.Dc());
  const std::vector<std::string> lines = WrapLines(
      text, layout.lineWidth, utf8 ? DcWideFitCounter(res.Dc()) : DcFitCounter(res.Dc()));
  if (lines.empty()) return false;

  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = jobName.c_str();
  if (StartDocA(res.Dc(), &doc) <= 0) return false;
  res.Deselect();
  // Nothing below allocates: once started, the document is always ended.
  PrintLines(res, layout, lines, utf8);
  EndDoc(res.Dc());
  return true;
}

}  // namespace

bool PrintText(const std::string& text, bool utf8) {
  // Out of memory while wrapping: no job was started, and the command stays silent.
  return GuardedCall<bool>("printing", false, [&] { return PrintOnDefaultPrinter(text, utf8); });
}

std::string GetDefaultPrinterName() {
  char entry[kNameBufferSize] = {};
  GetProfileStringA("Windows", "Device", "none", entry, kNameBufferSize);
  if (std::strcmp(entry, "none") != 0) return DeviceNameFromProfile(entry);

  HMODULE spooler = LoadLibraryA("winspool.drv");
  if (!spooler) return {};
  using GetDefaultPrinterFn = BOOL(WINAPI*)(LPSTR, LPDWORD);
  // Through void*: FARPROC and the real signature are unrelated function types.
  const auto query = reinterpret_cast<GetDefaultPrinterFn>(
      reinterpret_cast<void*>(GetProcAddress(spooler, "GetDefaultPrinterA")));
  std::string name;
  char buffer[kNameBufferSize] = {};
  DWORD size = kNameBufferSize;
  if (query && query(buffer, &size)) {
    buffer[kNameBufferSize - 1] = '\0';
    name = buffer;
  }
  FreeLibrary(spooler);
  return name;
}

HFONT CreatePrinterFont(HDC dc, const std::string& faceName, int points) {
  if (faceName.empty() || points <= 0) return nullptr;
  int logPixelsY = 0;
  if (dc) {
    logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  } else {
    WindowDC screen(nullptr);
    if (!screen.dc()) return nullptr;
    logPixelsY = GetDeviceCaps(screen.dc(), LOGPIXELSY);
  }
  const int height = PrinterFontHeight(points, logPixelsY);
  if (height <= 0) return nullptr;

  LOGFONTA font{};
  font.lfHeight = height;
  std::strncpy(font.lfFaceName, faceName.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

std::string WrapTextToWidth(const std::string& text, HDC dc, int maxWidth, bool utf8) {
  return WrapText(text, maxWidth, utf8 ? DcWideFitCounter(dc) : DcFitCounter(dc));
}

}  // namespace sorvane
