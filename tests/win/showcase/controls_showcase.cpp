// Shows the rounded buttons in their looks and two progress bars at 37 % in one window and
// saves the window as a bitmap file (the path given on the command line).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "controls/pgbar3d/pgbar3d.h"
#include "controls/rrbutton/rrbutton.h"

namespace sorvane {
namespace {

// The window's size. SaveWindow copies exactly this area, starting at the window's top-left
// corner, and the file size follows from it.
constexpr int kWidth = 430, kHeight = 150;

// Dispatches this thread's messages for about the given time, sleeping 5 ms between passes. This
// lets painting and mouse effects happen before the capture.
void Pump(int milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  MSG msg;
  while (GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}

// A flat header button at y 48, 20 high, with a one-pixel border. The icon named by arrow is set
// only when one is given, and is placed with the image position and right margin.
HWND Header(HWND parent, int id, const char* caption, int x, int w, const char* arrow) {
  HWND b = CreateRRButton(parent, id, caption, x, 48, w, 20, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                          0, FALSE);
  SendMessageA(b, RRB_SETFACECOLOR, GetSysColor(COLOR_BTNFACE), 0);
  SendMessageA(b, RRB_SETROUND, 0, 0);
  SendMessageA(b, RRB_SETBORDER, 1, 0);
  SendMessageA(b, RRB_SETIMAGEPOS, static_cast<WPARAM>(-3), 0);
  SendMessageA(b, RRB_SETIMAGEMARGINRIGHT, 2, 0);
  if (arrow) SendMessageA(b, RRB_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(arrow));
  return b;
}

// The range is 100, so position 37 shows as 37 %. The colours for the background, the bar and the
// text over each part are set first, then the bar is built, and the position comes last.
HWND Progress(HWND parent, int x, int y, int w, int h, int scheme, COLORREF back) {
  HWND bar = CreatePGBar3D(parent, 3124, "", x, y, w, h, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE,
                           FALSE);
  SendMessageA(bar, PGB_SETRANGE, 100, 0);
  SendMessageA(bar, PGB_SETBKCOLOR, back, 0);
  SendMessageA(bar, PGB_SETBARCOLOR, scheme, 0);
  SendMessageA(bar, PGB_SETBKTEXTCOLOR, RGB(255, 255, 0), 0);
  SendMessageA(bar, PGB_SETBARTEXTCOLOR, RGB(0, 0, 0), 0);
  SendMessageA(bar, PGB_SETTEXTMODE, 0, 1);
  SendMessageA(bar, PGB_BUILDBAR, 0, 0);
  SendMessageA(bar, PGB_SETPOS, 37, 1);
  return bar;
}

// Lays out one top row of image buttons in several looks, four header buttons, a status label and
// three progress bars, then puts the Info button under the mouse.
void BuildWindow(HWND w) {
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  MakeRRButton(w, 1035, "&Find", 10, 10, 70, 24, child, 0, "FINDFM2S", "FINDFM1S", FALSE);
  HWND hot = MakeRRButton(w, 1036, "&Info", 88, 10, 70, 24, child, 0, "HELP2S", "HELP1S", FALSE);
  HWND pressed =
      MakeRRButton(w, 1034, "E&xit", 166, 10, 70, 24, child, 0, "EXIT2S", "EXIT1S", FALSE);
  // The button named pressed is held in a fixed state rather than following the mouse.
  SendMessageA(pressed, RRB_SETFIXEDSTATE, 3, 0);
  HWND disabled =
      MakeRRButton(w, 1037, " &Cfg", 244, 10, 70, 24, child, 0, "TOOL2S", "TOOL1S", FALSE);
  // Disabling the button shows its greyed look.
  EnableWindow(disabled, FALSE);
  HWND raised = MakeRRButton(w, 1, "", 322, 10, 30, 24, child, 0, "OKD2S", "OKD1S", FALSE);
  SendMessageA(raised, RRB_SETBORDER, 1, 0);
  MakeRRButton(w, 2, "", 360, 10, 30, 24, child, 0, "EXITD2S", "EXITD1S", FALSE);

  Header(w, 11, "&Topic(s)", 10, 180, nullptr);
  Header(w, 12, "Na&me", 187, 80, nullptr);
  HWND date = Header(w, 13, "&Date", 264, 80, "ARRWDN2S");
  Header(w, 14, "F&orum", 341, 79, nullptr);

  HWND status = CreateRRButton(w, 300, "Found 37 messages", 10, 78, 180, 20, WS_CHILD | WS_VISIBLE,
                               0, FALSE);
  // The status is drawn as a label: fixed state and etched text, with no tab stop.
  SendMessageA(status, RRB_SETFIXEDSTATE, 1, 0);
  SendMessageA(status, RRB_SETETCHEDTEXT, 1, 0);

  Progress(w, 10, 110, 194, 19, 6, RGB(0, 0, 0));
  Progress(w, 220, 110, 64, 19, 3, RGB(0, 0, 0));
  Progress(w, 300, 110, 120, 19, 2, RGB(128, 128, 128));

  // The Date header gets the focus so that its focus look shows in the capture.
  SetFocus(date);
  // The Info button under the mouse: its hot look.
  RECT r;
  GetWindowRect(hot, &r);
  // The real cursor goes to the middle of Info, and the pump lets the move be seen. The
  // WM_MOUSEMOVE at 35,12 is the client centre of the 70 x 24 button.
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Pump(100);
  SendMessageA(hot, WM_MOUSEMOVE, 0, MAKELPARAM(35, 12));
}

// Copies the window's area into a 32-bit DIB section and writes a bitmap file: file header, info
// header, then the pixels. There is no colour table, so the pixels start right after the two
// headers.
bool SaveWindow(HWND w, const char* path) {
  HDC screen = GetDC(w);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = kHeight;  // bottom-up, as bitmap files are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, kWidth, kHeight, screen, 0, 0, SRCCOPY);
  // Makes sure the blit has finished before the pixel memory is read.
  GdiFlush();
  // 430 x 150 x 4 = 258000 bytes. Rows of 32-bit pixels need no padding.
  const DWORD size = kWidth * kHeight * 4;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  FILE* out = std::fopen(path, "wb");
  // Fails when the file cannot be opened. Succeeds only when all three writes complete in full.
  bool ok = out != nullptr;
  if (out) {
    ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
         std::fwrite(bits, size, 1, out) == 1;
    std::fclose(out);
  }
  // The old bitmap is selected back before the DIB section is deleted, since a bitmap still
  // selected into a DC should not be deleted.
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(w, screen);
  return ok;
}

}  // namespace
}  // namespace sorvane

// Registers a class with the default window procedure and opens an undecorated popup of the
// capture size at 0,0. Returns 1 when the window cannot be created or the file cannot be saved.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  // A system colour index plus one, given as the brush, paints the background in that system
  // colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SorvaneShowcase";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "SorvaneShowcase", "Sorvane controls", WS_POPUP | WS_VISIBLE, 0, 0,
                           sorvane::kWidth, sorvane::kHeight, nullptr, nullptr, instance, nullptr);
  if (!w) return 1;
  sorvane::BuildWindow(w);
  // Gives the window and its children time to paint before the capture.
  sorvane::Pump(300);
  // The whole command line is taken as the path. An empty one falls back to controls.bmp in the
  // working directory.
  const bool saved = sorvane::SaveWindow(w, *commandLine ? commandLine : "controls.bmp");
  DestroyWindow(w);
  return saved ? 0 : 1;
}
