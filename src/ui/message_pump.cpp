// Modal loops and message pumps.
#include "ui/message_pump.h"

#include <cstring>
#include <vector>

#include "ui/tooltip.h"

namespace sorvane {

// Every loop takes its messages in their wide form: a character typed outside the ANSI code
// page (Cyrillic on a Western system, an ideograph through an input method) reaches a Unicode
// window whole, and the system still hands an ANSI window its ANSI form.
namespace {

struct ModalFrame {
  HWND dialog;
  HACCEL accelerators;
};

// Modal loops nest (a dialog opened from a dialog); the innermost one handles pumped messages.
std::vector<ModalFrame> g_modalFrames;

// Between the passes of a pump: work is going on, so wait at most 1 ms, waking at once when
// a message arrives.
void PumpWait() { MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT); }

// An idle modal loop sleeps until a message (input, paint, timer, anything posted) arrives,
// so that the idle program takes no CPU.
void IdleWait() { MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

// A key for a modeless dialog (an import's progress, which leaves the main window usable) gets
// that dialog's keyboard handling: Escape reaches its Cancel.
bool ToModelessDialog(MSG& msg, HWND frameDialog) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (!root || root == frameDialog) return false;
  char name[8] = {};
  if (GetClassNameA(root, name, sizeof name) != 6 || std::strcmp(name, "#32770") != 0)
    return false;
  return IsDialogMessageW(root, &msg) != FALSE;
}

}  // namespace

void ProcessLoopMessage(MSG& msg) {
  RelayToToolTip(msg);
  HWND frameDialog = nullptr;
  if (!g_modalFrames.empty()) {
    const ModalFrame& frame = g_modalFrames.back();
    if (IsWindow(frame.dialog)) {
      frameDialog = frame.dialog;
      if (frame.accelerators && TranslateAcceleratorW(frame.dialog, frame.accelerators, &msg))
        return;
      if (IsDialogMessageW(frame.dialog, &msg)) return;
    }
  }
  if (ToModelessDialog(msg, frameDialog)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

ModalFrameScope::ModalFrameScope(HWND dialog, HACCEL accelerators) {
  g_modalFrames.push_back({dialog, accelerators});
}

ModalFrameScope::~ModalFrameScope() { g_modalFrames.pop_back(); }

void RunModalLoop(HWND dialog, HACCEL accelerators) {
  ModalFrameScope frame(dialog, accelerators);
  MSG msg;
  while (IsWindow(dialog)) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // let the outer loop see it too
        break;
      }
      ProcessLoopMessage(msg);
    } else {
      IdleWait();
    }
  }
}

namespace {

// False when WM_QUIT came: it is put back for the outer loop and pumping stops.
bool PumpPass() {
  MSG msg;
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    ProcessLoopMessage(msg);
  } else {
    PumpWait();
  }
  return true;
}

}  // namespace

void PumpMessages() {
  for (int pass = 0; pass < 6; ++pass)
    if (!PumpPass()) return;
}

void PumpOneMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

namespace {

// A bound on one pump, should something keep posting messages.
constexpr int kMostMessagesAPump = 500;

}  // namespace

void PumpWaitingMessages() {
  MSG msg;
  for (int i = 0; i < kMostMessagesAPump && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return;
    }
    ProcessLoopMessage(msg);
  }
}

int64_t SteadyClockMs() {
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
