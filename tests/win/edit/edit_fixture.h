// A host window with one editor control in it, recording what the control tells its parent,
// and helpers that hold keys, post mouse messages and read painted pixels.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controls/edit/edit_state.h"
#include "controls/edit/edm32edit.h"
#include "win_test_support.h"

namespace sorvane::testing {

constexpr int kEditId = 1077;
constexpr int kCharWidth = 8;    // "Fixedsys" 9 pt at 96 DPI
constexpr int kLineHeight = 15;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(edit_, message, wParam, lParam);
  }
  int Get(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return static_cast<int>(Send(message, wParam, lParam));
  }
  // Sets the text and gives the control the focus (its notifications are dropped).
  void SetText(const std::string& text);
  std::string Text() { return edmTxtGet(edit_, FALSE); }
  std::string Line(int line) { return edmTxtGetLine(edit_, line); }
  void Caret(int col, int line);
  void Select(int startOffset, int endOffset) { Send(EDM_SETSEL, startOffset, endOffset); }
  // The engine record behind the control.
  EdmState& State();

  // A key press with these keys held (GetKeyState sees them), then their release.
  void Key(WPARAM key, std::initializer_list<int> held = {});
  // Holds keys until ReleaseKeys lets go of Shift, Ctrl and the left button.
  void HoldKeys(std::initializer_list<int> held);
  void ReleaseKeys();

  // Posts a mouse message at client point (x, y) and dispatches it.
  void Mouse(UINT message, int x, int y, WPARAM keys = 0);
  // Client x of a column's left edge and y of a line's middle, while nothing is scrolled.
  int ColumnX(int col) const { return 15 + col * kCharWidth; }
  int LineY(int line) const { return line * kLineHeight + kLineHeight / 2; }

  // The control painted into a fresh bitmap; pixels as COLORREF.
  std::vector<COLORREF> Paint(int& width, int& height);

  std::vector<int> TakeNotes();  // WM_NOTIFY codes since the last call

 public:
  int updates_ = 0;              // EDMN_UPDATE received
  std::vector<WORD> commands_;   // WM_COMMAND notification codes from the editor
  std::vector<int> notes_;       // WM_NOTIFY codes from the editor

  std::unique_ptr<HostWindow> hostWindow_;
  HWND host_ = nullptr;
  HWND edit_ = nullptr;
};

}  // namespace sorvane::testing
