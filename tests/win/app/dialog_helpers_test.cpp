// Shared dialog helpers: templates built in memory, centring a dialog on its owner, and the
// modal loop.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/message_pump.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// Closes itself when its timer fires.
INT_PTR CALLBACK TimedDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_TIMER) {
    KillTimer(dialog, 1);
    DestroyWindow(dialog);
    return TRUE;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

int64_t ThreadCpu100ns() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return ticks(kernel) + ticks(user);
}

TEST(DialogTemplate, ItemsKeepIdsClassesTextsAndPlaces) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 10, 10, 200, 100, "Caf\xE9 title", 8, "MS Sans Serif");
  t.AddItem(101, "BUTTON", "&OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 5, 6, 50, 14);
  t.AddItem(102, "EDIT", "odd", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 60, 6, 41, 13);
  t.AddItem(103, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 5, 30, 90, 8);
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                           QuietDialogProc, 0);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(WindowText(dialog), "Caf\xE9 title");
  struct Case {
    int id;
    const char* text;
    int x, y, w;
  };
  const Case cases[] = {{101, "&OK", 5, 6, 50}, {102, "odd", 60, 6, 41}, {103, "", 5, 30, 90}};
  for (const Case& c : cases) {
    HWND item = GetDlgItem(dialog, c.id);
    ASSERT_TRUE(item) << c.id;
    EXPECT_EQ(WindowText(item), c.text);
    RECT r = ChildRect(item);
    EXPECT_EQ(r.left, DialogUnitsToPixelsX(dialog, c.x));
    EXPECT_EQ(r.top, DialogUnitsToPixelsY(dialog, c.y));
    EXPECT_EQ(r.right - r.left, DialogUnitsToPixelsX(dialog, c.w));
  }
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, 102), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // Dialog units of 8 pt MS Sans Serif: 6 x 13 pixels per 4 x 8 units.
  EXPECT_EQ(DialogUnitsToPixelsX(dialog, 4), 6);
  EXPECT_EQ(DialogUnitsToPixelsY(dialog, 8), 13);
  DestroyWindow(dialog);
}

TEST(ClampRectInto, LeftAndTopFirstThenRightAndBottom) {
  const RECT bounds = {0, 0, 100, 100};
  struct Case {
    RECT in, out;
  };
  const Case cases[] = {
      {{10, 10, 30, 30}, {10, 10, 30, 30}},
      {{-5, -7, 15, 13}, {0, 0, 20, 20}},
      {{90, 95, 120, 125}, {70, 70, 100, 100}},
      // Larger than the bounds: the right and bottom edges win.
      {{-10, -10, 140, 130}, {-50, -40, 100, 100}},
  };
  for (const Case& c : cases) {
    RECT r = ClampRectInto(c.in, bounds);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

TEST(CenterDialogOn, CentresWithOffsetAndStaysInsideTheOwner) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 101, 51, owner, nullptr,
                                nullptr, nullptr);
  CenterDialogOn(owner, dialog, 10);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, 100 + 200 - 50);
  EXPECT_EQ(r.top, 100 + 150 - 25 + 10);
  EXPECT_EQ(r.right - r.left, 101);

  CenterDialogOn(owner, dialog, 500);  // would leave the owner: held at its bottom edge
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.bottom, 400);
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

// An idle modal loop sleeps until a message comes (its timer here), instead of spinning: a
// spinning loop burns the whole second. The bound is loose because the thread clock counts in
// 10 ms ticks and a loaded machine charges the odd tick to a sleeping thread.
TEST(RunModalLoop, IdlingTakesNoProcessorTimeAndATimerStillEndsIt) {
  DialogTemplate layout(WS_POPUP | DS_SETFONT, 0, 0, 0, 50, 20, "idle", 8, "MS Sans Serif");
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), layout.Get(), nullptr,
                                           TimedDialogProc, 0);
  ASSERT_TRUE(dialog);
  SetTimer(dialog, 1, 1000, nullptr);
  const int64_t cpuBefore = ThreadCpu100ns();
  const DWORD started = GetTickCount();
  RunModalLoop(dialog, nullptr);
  const DWORD elapsed = GetTickCount() - started;
  const int64_t cpuMs = (ThreadCpu100ns() - cpuBefore) / 10000;
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_GE(elapsed, 900u);
  EXPECT_LT(cpuMs, 200) << "processor time in a second of idling, ms";
}

}  // namespace
}  // namespace sorvane::testing
