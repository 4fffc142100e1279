// Shows an editor control with a message, a selection, bookmarks and grid lines at the top left
// of the screen for a few seconds, so that make_screenshot.sh can capture it; not a test.
#include <windows.h>

#include "controls/edit/edm32edit.h"

namespace {

// The popup and the editor share one size, so the editor fills the window.
constexpr int kWidth = 560, kHeight = 300;

const char kMessage[] =
    "Subject: Re: reading the archive offline\n"
    "From: Ada Lindqvist\n"
    "Date: March 14, 2004 10:42 AM\n"
    "\n"
    "> Is there a way to search every forum at once?\n"
    "\n"
    "Mark the forums you want in the list on the left, type the words\n"
    "into the query box and press Enter. \"Find all words\" keeps only\n"
    "the messages that hold every word; the progress bar shows how far\n"
    "the search has come, and Cancel stops it.\n"
    "\n"
    "-----------------------------------------------------------------\n"
    "> And the bookmarks in the margin?\n"
    "\n"
    "They mark the replies; F2 jumps from one to the next.\n"
    "\n"
    "Regards, Ada\n";

// Dispatches messages until the time has passed, sleeping 5 ms between polls, so the window keeps
// painting while it is captured.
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  // COLOR_BTNFACE + 1 is the Win32 way of naming a system colour as a class brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SorvaneEditorShowcase";
  RegisterClassA(&wc);
  // A frameless popup at 0, 0 puts the client area at the top left of the screen.
  HWND w = CreateWindowExA(0, wc.lpszClassName, "Sorvane editor", WS_POPUP | WS_VISIBLE, 0, 0,
                           kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!w) return 1;
  using namespace sorvane;
  HWND edit = CreateEdm32edit(w, 100, 0, 0, kWidth, kHeight,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL,
                              WS_EX_CLIENTEDGE, FALSE);
  if (!edit) return 1;
  // Colouring is turned off, and quote mode and grid lines are turned on.
  SendMessageA(edit, EDM_SETCOLORING, 0, 1);
  SendMessageA(edit, EDM_SETQUOTEMODE, 1, 0);
  SendMessageA(edit, EDM_SETGRIDLINES, 1, 0);
  edmTxtSet(edit, kMessage);
  for (int line : {4, 12}) SendMessageA(edit, EDM_TOGGLEBOOKMARK, 0, line);
  SendMessageA(edit, EDM_SETSEL, 175, 300);
  // Forces a repaint after all the settings and the selection, before the pump shows the window.
  SendMessageA(edit, EDM_REFRESH, 0, 0);
  Pump(4000);
  DestroyWindow(w);
  return 0;
}
