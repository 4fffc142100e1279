// Printing: the default printer's name, the printer font, wrapping with a real DC, the failures
// that start no job, and real jobs on the PDF queue whose text check_pdfs.sh reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/print_text.h"
#include "win_test_support.h"

namespace sorvane {
namespace {

constexpr char kQueue[] = "SorvanePDF";

bool HavePdfQueue() { return std::getenv("CUPS_SERVER") != nullptr; }

// Sets the profile's printer entry for one test and puts the old one back (none: removed).
class DeviceEntry {
 public:
  DeviceEntry() {
    char old[512] = {};
    had_ = GetProfileStringA("windows", "device", "", old, sizeof old) > 0;
    old_ = old;
  }
  ~DeviceEntry() { WriteProfileStringA("windows", "device", had_ ? old_.c_str() : nullptr); }
  void Set(const char* value) { WriteProfileStringA("windows", "device", value); }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(GetDefaultPrinterName, FromTheProfileEntry) {
  if (HavePdfQueue()) {
    EXPECT_EQ(GetDefaultPrinterName(), kQueue);
  }
  DeviceEntry entry;
  entry.Set(" Office Laser ,wineps.drv,CUPS:Office");
  EXPECT_EQ(GetDefaultPrinterName(), "Office Laser");
}

TEST(CreatePrinterFont, HeightFromPointsAndFaceCut) {
  EXPECT_EQ(CreatePrinterFont(nullptr, "", 10), nullptr);
  EXPECT_EQ(CreatePrinterFont(nullptr, "Courier", 0), nullptr);
  EXPECT_EQ(CreatePrinterFont(nullptr, "Courier", -4), nullptr);

  HFONT font = CreatePrinterFont(nullptr, "Courier", 10);
  ASSERT_NE(font, nullptr);
  LOGFONTA described{};
  GetObjectA(font, sizeof described, &described);
  EXPECT_EQ(described.lfHeight, 13);  // 10 points at 96 pixels an inch
  EXPECT_STREQ(described.lfFaceName, "Courier");
  DeleteObject(font);

  const std::string longFace(40, 'F');
  font = CreatePrinterFont(nullptr, longFace, 12);
  ASSERT_NE(font, nullptr);
  GetObjectA(font, sizeof described, &described);
  EXPECT_EQ(std::string(described.lfFaceName), longFace.substr(0, 31));
  DeleteObject(font);
}

TEST(WrapTextToWidth, MeasuresInTheSelectedFont) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HFONT font = CreatePrinterFont(nullptr, "Courier", 10);  // raster, 8 pixels a character
  HGDIOBJ saved = SelectObject(dc, font);
  EXPECT_EQ(WrapTextToWidth("hello wonderful\r\n\r\nend\r\n", dc, 80),
            "hello\r\nwonderful\r\n\r\nend");
  EXPECT_EQ(WrapTextToWidth("abcdefghijklmnop", dc, 40), "abcde\r\nfghij\r\nklmno\r\np");
  EXPECT_EQ(WrapTextToWidth("\r\n\n", dc, 80), "");
  SelectObject(dc, saved);
  DeleteObject(font);
  DeleteDC(dc);
}

// A UTF-8 text is measured in wide characters: lines hold as many characters as an ASCII text
// of the same widths, and break only between whole ones (a Cyrillic letter is two bytes, a
// character beyond the BMP four).
TEST(WrapTextToWidth, MeasuresUtf8TextInWholeCharacters) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HFONT font = CreatePrinterFont(nullptr, "Courier New", 10);  // fixed pitch
  HGDIOBJ saved = SelectObject(dc, font);
  SIZE cell{};
  GetTextExtentPoint32W(dc, L"\u0416", 1, &cell);
  ASSERT_GT(cell.cx, 0);
  const int fiveCells = cell.cx * 5 + cell.cx / 2;
  EXPECT_EQ(WrapTextToWidth("abcdefghijklmnop", dc, fiveCells, true), "abcde\r\nfghij\r\nklmno\r\np");
  EXPECT_EQ(WrapTextToWidth("ЖЖЖЖЖЖЖЖ", dc, fiveCells, true), "ЖЖЖЖЖ\r\nЖЖЖ");
  EXPECT_EQ(WrapTextToWidth("привет мир\r\n", dc, cell.cx * 8, true), "привет\r\nмир");
  // Whatever a character beyond the BMP measures, its four bytes stay together.
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string wrapped = WrapTextToWidth(emoji + emoji + emoji + emoji, dc, cell.cx * 3, true);
  size_t start = 0;
  while (start <= wrapped.size()) {
    const size_t end = std::min(wrapped.find("\r\n", start), wrapped.size());
    EXPECT_EQ((end - start) % 4, 0u) << wrapped;
    start = end + 2;
  }
  SelectObject(dc, saved);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST(PrintText, EmptyTextOrLineEndsOnlyPrintNothing) {
  EXPECT_FALSE(PrintText(""));
  if (!HavePdfQueue()) GTEST_SKIP() << "no CUPS_SERVER";
  EXPECT_FALSE(PrintText("\r\n\r\n\n"));
}

// What the queue's 10-point Courier page holds: characters a line and lines a page.
struct PdfPage {
  int charsPerLine = 0;
  int linesPerPage = 0;
};

PdfPage MeasurePdfPage() {
  PdfPage page;
  HDC dc = CreateDCA(nullptr, kQueue, nullptr, nullptr);
  if (!dc) return page;
  HFONT font = CreatePrinterFont(dc, "Courier", 10);
  HGDIOBJ saved = SelectObject(dc, font);
  SIZE cell{};
  GetTextExtentPoint32A(dc, "0123456789", 10, &cell);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int width = GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, PHYSICALOFFSETX) -
                    GetDeviceCaps(dc, LOGPIXELSX) * 3 / 4;
  const int height = GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, PHYSICALOFFSETY) -
                     GetDeviceCaps(dc, LOGPIXELSY);
  if (cell.cx > 0) page.charsPerLine = width * 10 / cell.cx;
  page.linesPerPage = height / (tm.tmHeight + tm.tmExternalLeading);
  SelectObject(dc, saved);
  DeleteObject(font);
  DeleteDC(dc);
  return page;
}

// Jobs on the PDF queue. Each starts with a line naming the case and this run, so that
// check_pdfs.sh finds its PDF; print-expect\<name>.txt holds the text the PDF should give, pages
// separated by a form feed line.
class PdfJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdfQueue()) GTEST_SKIP() << "no CUPS_SERVER";
    char run[32];
    std::snprintf(run, sizeof run, "run%lx%lx", GetCurrentProcessId(), GetTickCount());
    run_ = run;
    CreateDirectoryA("print-expect", nullptr);
  }

  // Prints TEXT after the marker line and records EXPECTED (after the marker line).
  void Print(const std::string& name, const std::string& text, const std::string& expected) {
    // Letters and digits only: a printed "-" comes back from the PDF as a soft hyphen.
    const std::string marker = name + " " + run_;
    ASSERT_TRUE(PrintText(marker + "\r\n" + text)) << name;
    FILE* file = std::fopen(("print-expect\\" + name + ".txt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string body = marker + "\n" + expected;
    std::fwrite(body.data(), 1, body.size(), file);
    std::fclose(file);
  }

  std::string run_;
};

TEST_F(PdfJobs, EmptyLinesStayAndTrailingLineEndsGo) {
  Print("lines", "first\r\n\r\nsecond\r\n\r\n\r\n", "first\n\nsecond\n");
}

TEST_F(PdfJobs, LongWordBreaksHardAtTheLineWidth) {
  const PdfPage page = MeasurePdfPage();
  ASSERT_GT(page.charsPerLine, 20);
  std::string word;
  while (word.size() < 200) word += "0123456789";
  std::string expected;
  for (size_t at = 0; at < word.size(); at += page.charsPerLine)
    expected += word.substr(at, page.charsPerLine) + "\n";
  Print("hardbreak", word, expected);
}

TEST_F(PdfJobs, ExactlyTwoPagesOfLinesMakeTwoPages) {
  const PdfPage page = MeasurePdfPage();
  ASSERT_GT(page.linesPerPage, 10);
  // The marker line is the first of the job.
  std::string text, expected;
  for (int i = 2; i <= 2 * page.linesPerPage; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "line%04d", i);
    text += std::string(line) + "\r\n";
    expected += std::string(line) + "\n";
    if (i == page.linesPerPage) expected += "\f\n";
  }
  Print("pages", text, expected);
}

}  // namespace
}  // namespace sorvane
