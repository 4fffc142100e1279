// Pumping without waiting, and the clock of a search.
#include "search/search_pump.h"

#include <windows.h>

#include "app/message_pump.h"

namespace sorvane {

namespace {

// A bound on one pump, should something keep posting messages.
constexpr int kMostMessagesAPump = 500;

}  // namespace

void PumpWaitingMessages() {
  MSG msg;
  for (int i = 0; i < kMostMessagesAPump && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return;
    }
    ProcessLoopMessage(msg);
  }
}

int64_t SearchClockMs() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? f.QuadPart : 0;
  }();
  if (frequency == 0) return static_cast<int64_t>(GetTickCount());
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency;
}

}  // namespace sorvane
