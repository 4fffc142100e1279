// The modal message loop of the program's dialogs and the pumps that long work calls to keep
// the window alive.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sorvane {

// Runs DIALOG modally until it is destroyed: its accelerators first (when given), then dialog
// keyboard navigation, then translate and dispatch; when no message waits it sleeps until one
// arrives.
void RunModalLoop(HWND dialog, HACCEL accelerators);

// While it lives, pumped messages are handled as a modal loop over DIALOG would handle them
// (its accelerators, when given, then dialog keyboard navigation): for a dialog that work
// running on this thread keeps alive by pumping.
class ModalFrameScope {
 public:
  ModalFrameScope(HWND dialog, HACCEL accelerators);
  ~ModalFrameScope();
  ModalFrameScope(const ModalFrameScope&) = delete;
  ModalFrameScope& operator=(const ModalFrameScope&) = delete;
};

// Handles one message the way the innermost running modal loop would (a mouse message for a
// control with a tooltip goes to the tooltip first).
void ProcessLoopMessage(MSG& msg);

// Six passes, each handling one pending message as the running modal loop would, or
// sleeping 1 ms when none waits.
void PumpMessages();

// Handles at most one pending message with plain translate and dispatch.
void PumpOneMessage();

// Handles the messages that wait, as the running modal loop would (so Escape reaches a modal
// dialog), and returns as soon as none is left: it never sleeps. Long work pumps with it.
void PumpWaitingMessages();

// Milliseconds of a steady clock, for work that updates the screen by time.
int64_t SteadyClockMs();

}  // namespace sorvane
