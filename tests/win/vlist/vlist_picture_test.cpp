// A picture of a topic list with rows and a focused selection, taken from the screen and
// saved as "vlist.bmp" in the working folder (the documentation's picture is made from it).
#include <fstream>

#include "vlist_fixture.h"

#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// The screen's pixels of a window, frame included, as a 24-bit bottom-up BMP file.
bool SaveWindowPicture(HWND window, const std::string& path) {
  // GetWindowRect gives screen coordinates that include the frame, so the copy below takes
  // whatever the screen shows in that rectangle, including any window lying over it.
  RECT r;
  GetWindowRect(window, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // The bitmap is selected out of the memory DC before GetDIBits reads it, because GetDIBits
  // requires that the bitmap not be selected into a device context.
  SelectObject(dc, old);

  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height asks GetDIBits for bottom-up rows, the order a BMP file stores them in.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Each BMP row is padded to a multiple of 4 bytes; for example, a width of 737 gives 2211 bytes,
  // rounded up to 2212.
  int stride = (width * 3 + 3) & ~3;
  std::string bits(static_cast<size_t>(stride) * height, '\0');
  int lines = GetDIBits(dc, bitmap, 0, height, &bits[0], reinterpret_cast<BITMAPINFO*>(&header),
                        DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // The GDI objects are freed before this check, so a short read returns false without leaking
  // them.
  if (lines != height) return false;

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  // With 24 bits and BI_RGB there is no colour table, so the pixels follow the two headers
  // directly.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(bits.data(), static_cast<std::streamsize>(bits.size()));
  // The stream's state reports a failed open or any failed write as false.
  return static_cast<bool>(out);
}

TEST_F(VListTest, PictureOfRowsAndSelection) {
  const char* const topics[][4] = {
      {"Re: Exporting scenes with lights", "Ann Becker", "January 05, 2003 09:15 PM", "5"},
      {"Texture paths after moving a project", "Tom Reyes", "January 06, 2003 08:02 AM", "5"},
      {"Macro to renumber objects", "Ines Falk", "February 11, 2004 12:40 PM", "12"},
      {"Q&A: diorama base materials", "Ole Strand", "March 02, 2004 10:05 AM", "11"},
      {"Crash when loading old .mx4 files", "Ravi Menon", "April 19, 2005 03:30 PM", "7"},
      {"Plugin SDK: where is the header for the timeline?", "Lena Novak",
       "June 23, 2006 11:11 PM", "14"},
      {"Re: Re: Plugin SDK: where is the header", "Sam Ortiz", "June 24, 2006 12:01 AM", "14"},
      {"Snow effect tutorial", "Mia Holm", "December 24, 2007 07:45 PM", "9"},
      {"Tool palette layout", "Karl Weiss", "August 08, 2008 09:09 AM", "13"},
      {"Saved for later: light setup", "Ann Becker", "January 05, 2003 09:15 PM", "15"},
  };
  // Three copies of the ten topics make 30 rows, each holding tab-separated cells, with the fixed
  // middle cells "1", "1" and "100".
  rows_.clear();
  for (int repeat = 0; repeat < 3; ++repeat)
    for (const auto& t : topics)
      rows_.push_back(std::string(t[0]) + "\t" + t[1] + "\t" + t[2] + "\t1\t1\t100\t" + t[3]);
  MoveWindow(host_, 20, 20, 740, 220, TRUE);
  // The list is given room for twelve rows, more than the 30 rows can fill without a scroll bar.
  MoveWindow(list_, 8, 8, 710, 12 * kRowHeight, TRUE);
  ShowWindow(button_, SW_HIDE);
  // The last argument is the index of the last row (29 here), not the count.
  Send(VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), static_cast<LPARAM>(rows_.size()) - 1);
  Send(VLM_REFRESH);
  Send(VLM_SETCURSEL, 3, 1);
  // The host is brought to the front and the list given focus, so the selection is painted as
  // focused and the picture is not covered by other windows.
  SetForegroundWindow(host_);
  SetFocus(list_);
  RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // Painting is settled, given time to reach the screen, and settled again, because the picture is
  // read from the screen rather than from the window.
  Settle();
  Sleep(200);
  Settle();
  EXPECT_TRUE(SaveWindowPicture(host_, "vlist.bmp"));
}

}  // namespace
}  // namespace sorvane::testing
