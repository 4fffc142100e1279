// The dialogs and the viewer menu tested in the real main window: a spy on the messages the
// program sends, a way to act inside a modal loop, and a shown message in the viewer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app_test_fixture.h"

namespace sorvane::testing {

struct SpiedMessage {
  HWND window;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Records the sent messages of the kinds given while it lives (a WH_CALLWNDPROC hook of this
// thread); one spy at a time.
class MessageSpy {
 public:
  explicit MessageSpy(std::vector<UINT> kinds);
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  // The recorded messages of kind MSG sent to WINDOW, in order.
  std::vector<SpiedMessage> To(HWND window, UINT msg) const;

  std::vector<UINT> kinds;
  std::vector<SpiedMessage> seen;

 private:
  HHOOK hook_;
};

// Runs OPEN, which enters a modal loop; once the loop runs, ACT is called with this thread's
// visible window captioned CAPTION (null when there is none). ACT must close that window.
void WhileModal(const std::function<void()>& open, const char* caption,
                const std::function<void(HWND)>& act);

// The visible top-level window of this thread with that caption, or null.
HWND ThreadWindow(const char* caption);

class DialogTest : public MainWindowTest {
 protected:
  // Starts the program with forum 3 holding two messages and shows the first.
  void StartWithMessage(bool wordWrap = false);
  void ShowRow(int forum, int row);
  void Click(HWND dialog, int id);
  // Clicks the main window's button ID, which runs the dialog CAPTION modally, and closes that
  // dialog with Escape; checks that the main window was disabled meanwhile and has its input
  // back with the query box in focus afterwards.
  void RunFromButton(int id, const char* caption);
};

}  // namespace sorvane::testing
