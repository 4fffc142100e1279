// The dialogs and the viewer menu in the real main window, reached through its windows: a
// shown message in the viewer, clicks, and running a dialog from its button.
#pragma once

#include <windows.h>

#include "app_test_fixture.h"
#include "win_test_support.h"

namespace sorvane::testing {

class DialogTest : public MainWindowTest {
 protected:
  // Starts the program with forum 3 holding two messages and shows the first.
  void StartWithMessage(bool wordWrap = false);
  // Lists FORUM and shows its row ROW, as the keyboard does in the forum and topic lists.
  void ShowRow(int forum, int row);
  void Click(HWND dialog, int id);
  // Clicks the main window's button ID, which runs the dialog CAPTION modally, and closes that
  // dialog with Escape; checks that the main window was disabled meanwhile and has its input
  // back with the query box in focus afterwards.
  void RunFromButton(int id, const char* caption);
  // Clicks the main window's button ID and calls ACT with the dialog CAPTION while it runs
  // modally; ACT must close it.
  void WhileRunFromButton(int id, const char* caption, const std::function<void(HWND)>& act);

  // The main window's parts.
  HWND Viewer() const;
  HWND TopicList() const;
  HWND QueryEdit() const;
  HWND Status() const;
  HWND WordWrapBox() const;
  HWND MainToolTip() const;
};

}  // namespace sorvane::testing
