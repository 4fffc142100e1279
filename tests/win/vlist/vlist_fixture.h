// A host window with one topic list in it, recording the list's notifications, and the
// pixels of the list painted into memory.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/vlist/vlist.h"
#include "controls/vlist/vlist_cells.h"
#include "win_test_support.h"

namespace sorvane::testing {

constexpr int kListId = 1064;
constexpr int kButtonId = 2001;
constexpr int kListWidth = 400;
constexpr int kRowHeight = 13;  // the stock ANSI_VAR_FONT stays at the 13-pixel minimum
constexpr int kVisibleRows = 10;

// The forum names the fixture gives its list: 3 and 15 have one, the rest none.
extern const char kForumThree[];
extern const char kForumFifteen[];

// Every part of the vertical scroll bar's state.
SCROLLINFO VListScrollInfo(HWND list);

class VListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // n rows "Topic i", "Name i", a date, forum field "15"; shows them (SETDATA + REFRESH).
  void ShowRows(int count);
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(list_, message, wParam, lParam);
  }
  int Selected() { return static_cast<int>(Send(VLM_GETCURSEL)); }
  int Top() { return static_cast<int>(Send(VLM_GETTOPINDEX)); }
  // The columns as the list paints them (VLM_GETCOLUMNS).
  VListColumns Columns() {
    VListColumns c = {};
    Send(VLM_GETCOLUMNS, 0, reinterpret_cast<LPARAM>(&c));
    return c;
  }
  void Key(WPARAM key);
  void Scroll(WORD request, WORD position = 0);
  // Paints what is invalid, as the message loop would.
  void Settle();
  PixelCapture Render();

  // Notification codes received since the last call, and clears them.
  std::vector<WORD> TakeNotes();
  int CountNotes(WORD code);

  std::unique_ptr<HostWindow> hostWindow_;
  HWND host_ = nullptr;
  HWND list_ = nullptr;
  HWND button_ = nullptr;
  std::vector<std::string> rows_;
};

// Brush the host returns for WM_CTLCOLORLISTBOX (0 = none).
void SetHostListBrush(HBRUSH brush);

}  // namespace sorvane::testing
