// The rounded button under Wine: its shape, clicks by mouse and keyboard, labels, images,
// placements, colours and looks.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/rrbutton/rrbutton.h"
#include "win_test_support.h"

namespace sorvane {
namespace {

using sorvane::testing::DrainMessages;
using sorvane::testing::HostWindow;
using sorvane::testing::PixelCapture;
using sorvane::testing::ScratchFolder;

// What the host window saw.
struct HostLog {
  std::vector<int> clicks;  // ids of BN_CLICKED senders
  UINT lastLook = 0;        // RRBN_RAISED, RRBN_PRESSED or RRBN_FLAT
  int looks = 0;
};
HostLog g_log;

// The host's top-left corner on the screen; its 320 by 200 size keeps it clear of the parking spot
// at (600, 600) and the target at (700, 500).
constexpr int kHostX = 40, kHostY = 40;

class RRButtonTest : public ::testing::Test {
 protected:
  // Each test starts with an empty log and a watcher that records, in order, what the buttons send
  // to the host.
  void SetUp() override {
    ASSERT_TRUE(host_);
    g_log = HostLog();
    // The lambda captures nothing, so it writes to the global g_log. Returning std::nullopt for
    // every message means it only records and never supplies a result of its own.
    hostWindow_.Watch([](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      // For WM_COMMAND, the high word of wParam is the notification code and the low word is the
      // sender's control id.
      if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        g_log.clicks.push_back(LOWORD(wParam));
      if (msg == RRBN_RAISED || msg == RRBN_PRESSED || msg == RRBN_FLAT) {
        g_log.lastLook = msg;
        ++g_log.looks;
      }
      return std::nullopt;
    });
    // Dispatches whatever is already queued before the test begins.
    DrainMessages();
  }
  // Parks the cursor outside the host so that the next test does not start with a button already
  // hovered.
  void TearDown() override { MoveCursorTo(600, 600); }

  // The final FALSE requests pixel placement; DialogUnitsOfTheParentDialog passes TRUE and gets
  // dialog units.
  HWND Button(int id, const char* caption, int x, int y, int w, int h, DWORD style = 0) {
    HWND b = CreateRRButton(host_, id, caption, x, y, w, h, WS_CHILD | WS_VISIBLE | style, 0,
                            FALSE);
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function with a
    // value.
    EXPECT_TRUE(b);
    DrainMessages();
    return b;
  }

  // Other test processes share the desktop's cursor: wait until it is where it was put.
  static void MoveCursorTo(int screenX, int screenY) {
    // Tries up to 20 times, 10 ms apart, about 200 ms in all, and returns quietly if the cursor
    // never settles.
    POINT now = {};
    for (int attempt = 0; attempt < 20; ++attempt) {
      SetCursorPos(screenX, screenY);
      Sleep(10);
      DrainMessages();
      if (GetCursorPos(&now) && now.x == screenX && now.y == screenY) return;
    }
  }
  // Puts the cursor on the client point (x, y) of WINDOW.
  static void PointAt(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    MoveCursorTo(p.x, p.y);
  }
  static void Mouse(HWND window, UINT msg, int x, int y) {
    // SendMessageA runs the button's handler at once, so any look notification is already logged
    // when the next check runs. The up message carries no MK_LBUTTON because the button has just
    // been released.
    SendMessageA(window, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  // The real cursor is moved first because the button also checks where the cursor is;
  // ReleaseOffTheShapeCancels shows a down message away from it is not a press.
  static void ClickAt(HWND window, int x, int y) {
    PointAt(window, x, y);
    Mouse(window, WM_LBUTTONDOWN, x, y);
    Mouse(window, WM_LBUTTONUP, x, y);
    DrainMessages();
  }

  // hostWindow_ is declared before host_, so it is constructed first and host_ can read its
  // handle.
  HostWindow hostWindow_{"host", kHostX, kHostY, 320, 200, WS_POPUP | WS_VISIBLE};
  HWND host_ = hostWindow_.Handle();
};

// Every opaque pixel of the icon NAME, drawn alone, is found at (x, y) in CAPTURE.
void ExpectIconAt(const PixelCapture& capture, const char* name, int x, int y) {
  HICON icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 0, 0, LR_LOADMAP3DCOLORS));
  ASSERT_TRUE(icon) << name;
  // Magenta is the key colour: pixels of the lone drawing that are still magenta are the icon's
  // transparent parts and are skipped.
  const COLORREF kKey = RGB(255, 0, 255);
  PixelCapture alone(16, 16, kKey);
  DrawIconEx(alone.Dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
  DestroyIcon(icon);
  int compared = 0;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      if (alone.At(i, j) == kKey) continue;
      ++compared;
      EXPECT_EQ(capture.At(x + i, y + j), alone.At(i, j)) << name << " at " << i << "," << j;
    }
  // Stops a blank drawing from passing, since nearly every pixel would then be skipped.
  EXPECT_GT(compared, 10) << name;
}

// Keeps only the low 24 bits, the red, green and blue bytes, so the value compares equal to a
// pixel read back.
COLORREF Rgb(COLORREF c) { return c & 0xFFFFFF; }

TEST_F(RRButtonTest, OnlyTheRoundedShapeTakesClicks) {
  HWND b = Button(101, "OK", 10, 10, 80, 24);
  // Click at (0, 0).
  ClickAt(b, 0, 0);  // the corner pixel lies outside the rounded shape
  EXPECT_TRUE(g_log.clicks.empty());
  ClickAt(b, 40, 12);
  EXPECT_EQ(g_log.clicks, std::vector<int>{101});
  // Square corners: the whole rectangle counts.
  SendMessageA(b, RRB_SETROUND, 0, 0);
  // Diameter 0 turns off the rounding, so (0, 0) now takes the click and the count rises to 2.
  EXPECT_EQ(SendMessageA(b, RRB_GETROUND, 0, 0), 0);
  ClickAt(b, 0, 0);
  EXPECT_EQ(g_log.clicks.size(), 2u);
  // A negative diameter is taken as square corners.
  SendMessageA(b, RRB_SETROUND, static_cast<WPARAM>(-3), 0);
  EXPECT_EQ(SendMessageA(b, RRB_GETROUND, 0, 0), 0);
}

TEST_F(RRButtonTest, ReleaseOffTheShapeCancelsAndComingBackRearms) {
  HWND b = Button(102, "Go", 10, 10, 80, 24);
  PointAt(b, 40, 12);
  Mouse(b, WM_LBUTTONDOWN, 40, 12);
  // The press sends RRBN_PRESSED and takes the focus straight away, without draining messages.
  EXPECT_EQ(g_log.lastLook, RRBN_PRESSED);
  EXPECT_EQ(GetFocus(), b);
  PointAt(b, 200, 100);
  // Moving off the shape while held sends RRBN_FLAT. Releasing there sends no click.
  Mouse(b, WM_MOUSEMOVE, 200, 100);
  EXPECT_EQ(g_log.lastLook, RRBN_FLAT);
  Mouse(b, WM_LBUTTONUP, 200, 100);
  DrainMessages();
  EXPECT_TRUE(g_log.clicks.empty());

  // The screen cursor is still at client (200, 100), so this down message is ignored.
  Mouse(b, WM_LBUTTONDOWN, 40, 12);  // the cursor is off the button: not a press
  EXPECT_TRUE(g_log.clicks.empty());
  PointAt(b, 40, 12);
  Mouse(b, WM_LBUTTONDOWN, 40, 12);
  PointAt(b, 200, 100);
  Mouse(b, WM_MOUSEMOVE, 200, 100);
  // Coming back over the shape restores the pressed look, so releasing at (30, 10) clicks.
  PointAt(b, 30, 10);
  Mouse(b, WM_MOUSEMOVE, 30, 10);
  EXPECT_EQ(g_log.lastLook, RRBN_PRESSED);
  Mouse(b, WM_LBUTTONUP, 30, 10);
  DrainMessages();
  EXPECT_EQ(g_log.clicks, std::vector<int>{102});
  EXPECT_EQ(g_log.lastLook, RRBN_RAISED);  // hot again under the cursor
}

TEST_F(RRButtonTest, HoverLookEndsWhenTheCursorLeavesWithoutAMessage) {
  HWND b = Button(103, "Hover", 10, 10, 80, 24);
  PointAt(b, 40, 12);
  Mouse(b, WM_MOUSEMOVE, 40, 12);
  EXPECT_EQ(g_log.lastLook, RRBN_RAISED);
  // Straight to another window: only the hover timer notices.
  SetCursorPos(700, 500);
  for (int i = 0; i < 50 && g_log.lastLook != RRBN_FLAT; ++i) {
    Sleep(10);
    DrainMessages();
  }
  EXPECT_EQ(g_log.lastLook, RRBN_FLAT);
}

TEST_F(RRButtonTest, SpaceClicksAtKeyUpAndEnterAtKeyDown) {
  HWND b = Button(104, "Keys", 10, 10, 80, 24, WS_TABSTOP);
  SetFocus(b);
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(g_log.lastLook, RRBN_PRESSED);
  // Bit 30 of lParam (0x40000000) marks an auto-repeat. Bits 30 and 31 together (0xC0000000) mark
  // a key release.
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0x40000000);  // auto-repeat while held
  EXPECT_TRUE(g_log.clicks.empty());
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0xC0000000);
  EXPECT_EQ(g_log.clicks, std::vector<int>{104});
  EXPECT_EQ(g_log.lastLook, RRBN_FLAT);

  // Enter clicks on every key-down, repeats included: 2, then 3. Its key-up adds nothing.
  SendMessageA(b, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(g_log.clicks.size(), 2u);
  SendMessageA(b, WM_KEYDOWN, VK_RETURN, 0x40000000);  // Enter repeats
  EXPECT_EQ(g_log.clicks.size(), 3u);
  SendMessageA(b, WM_KEYUP, VK_RETURN, 0xC0000000);
  EXPECT_EQ(g_log.clicks.size(), 3u);

  // The fields are hwnd, message, wParam, lParam, time and point. With Enter in the MSG the button
  // asks for all keys; with no MSG it reports itself as a button that is not the default.
  MSG enter = {b, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
            DLGC_WANTALLKEYS);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(RRButtonTest, MouseReleaseDoesNotEndASpacePress) {
  HWND b = Button(105, "Both", 10, 10, 80, 24);
  SetFocus(b);
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0);
  PointAt(b, 40, 12);
  Mouse(b, WM_LBUTTONDOWN, 40, 12);
  Mouse(b, WM_LBUTTONUP, 40, 12);
  // While Space is held, a mouse release does not click; the click waits for Space's key-up.
  EXPECT_TRUE(g_log.clicks.empty());
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0xC0000000);
  EXPECT_EQ(g_log.clicks, std::vector<int>{105});
}

TEST_F(RRButtonTest, DisplayOnlyLabelPassesTheFocusAndIgnoresClicks) {
  HWND first = Button(1, "First", 10, 10, 60, 20, WS_TABSTOP);
  HWND label = Button(300, "Status", 10, 40, 100, 20, WS_TABSTOP);
  HWND last = Button(2, "Last", 10, 70, 60, 20, WS_TABSTOP);
  // Fixed state 1 is expected to draw the flat look. Together with etched text and no focus, the
  // button acts as a label.
  SendMessageA(label, RRB_SETFIXEDSTATE, 1, 0);
  SendMessageA(label, RRB_SETETCHEDTEXT, 1, 0);
  EXPECT_EQ(SendMessageA(label, RRB_GETFOCUSABLE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(label, RRB_GETFIXEDSTATE, 0, 0), 1);

  SetFocus(first);
  // Focus given to the label moves on to the next tab stop after it, "Last".
  SetFocus(label);
  EXPECT_EQ(GetFocus(), last);

  g_log.looks = 0;
  ClickAt(label, 50, 10);
  EXPECT_TRUE(g_log.clicks.empty());
  EXPECT_EQ(GetFocus(), last);
  // The repaint makes the button report its look, which is checked against RRBN_FLAT.
  RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(g_log.lastLook, RRBN_FLAT);
  // A fixed raised panel never draws itself pressed.
  SendMessageA(label, RRB_SETFIXEDSTATE, 2, 1);
  EXPECT_EQ(g_log.lastLook, RRBN_RAISED);
  ClickAt(label, 50, 10);
  EXPECT_EQ(g_log.lastLook, RRBN_RAISED);
}

TEST_F(RRButtonTest, MakeRRButtonPlacesItsIcons) {
  // MakeRRButton sets a rounding of 5 and makes the button focusable. With a caption it puts the
  // image at position -4, with a 4-pixel image margin and a 12-pixel text margin.
  HWND withCaption = MakeRRButton(host_, 201, "&Find", 10, 10, 80, 24,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, "OKD2S", "OKD1S", FALSE);
  // With no caption, the image position becomes -5: the icon is centred.
  HWND iconOnly = MakeRRButton(host_, 202, "", 10, 50, 40, 30, WS_CHILD | WS_VISIBLE, 0, "TOOL2S",
                               "TOOL1S", FALSE);
  // An empty image name and no hot image leave the position at -4 and the text margin at 0.
  HWND plain = MakeRRButton(host_, 203, "Plain", 10, 90, 80, 24, WS_CHILD | WS_VISIBLE, 0, "",
                            nullptr, FALSE);
  ASSERT_TRUE(withCaption && iconOnly && plain);
  DrainMessages();

  EXPECT_EQ(SendMessageA(withCaption, RRB_GETROUND, 0, 0), 5);
  EXPECT_EQ(SendMessageA(withCaption, RRB_GETFOCUSABLE, 0, 0), 1);
  EXPECT_EQ(SendMessageA(withCaption, RRB_GETIMAGEPOS, 0, 0), -4);
  EXPECT_EQ(SendMessageA(withCaption, RRB_GETIMAGEMARGINLEFT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(withCaption, RRB_GETTEXTMARGINLEFT, 0, 0), 12);
  EXPECT_EQ(SendMessageA(withCaption, RRB_GETIMAGEWIDTH, 0, 0), 16);
  // The buffer's size is not passed to the button, so it must be large enough for any name copied
  // into it.
  char name[40] = {};
  SendMessageA(withCaption, RRB_GETIMAGENAME, reinterpret_cast<WPARAM>(name), 0);
  EXPECT_STREQ(name, "OKD2S");
  EXPECT_EQ(SendMessageA(iconOnly, RRB_GETIMAGEPOS, 0, 0), -5);
  EXPECT_EQ(SendMessageA(plain, RRB_GETIMAGEPOS, 0, 0), -4);  // untouched without images
  EXPECT_EQ(SendMessageA(plain, RRB_GETTEXTMARGINLEFT, 0, 0), 0);

  PixelCapture left(80, 24);
  DrawRRButton(withCaption, left.Dc());
  // x = 4 is the image margin; y = (24 − 16) / 2 = 4.
  ExpectIconAt(left, "OKD2S", 4, 4);  // 4 from the left, centred in 24
  PixelCapture centred(40, 30);
  DrawRRButton(iconOnly, centred.Dc());
  // Centred: x = (40 − 16) / 2 = 12, y = (30 − 16) / 2 = 7.
  ExpectIconAt(centred, "TOOL2S", 12, 7);
  // Hot: the "1S" image in the same place.
  PointAt(iconOnly, 20, 15);
  Mouse(iconOnly, WM_MOUSEMOVE, 20, 15);
  PixelCapture hot(40, 30);
  DrawRRButton(iconOnly, hot.Dc());
  ExpectIconAt(hot, "TOOL1S", 12, 7);
}

TEST_F(RRButtonTest, ImageFromAFilePath) {
  // A 16 x 16 pure red 24-bit bitmap file.
  std::string file(54 + 16 * 16 * 3, '\0');
  // Writes v little-endian, least significant byte first, as the bitmap format requires.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  // Offset 2 holds the file size, 10 the offset of the pixels, 14 the info header's size, 18 and
  // 22 the width and height, 26 the plane count and 28 the bits per pixel.
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 16);
  put32(22, 16);
  file[26] = 1;
  file[28] = 24;
  // Pixels are stored blue, green, red, so only byte p+2 is set and the other two stay zero.
  for (size_t p = 54; p < file.size(); p += 3) file[p + 2] = static_cast<char>(0xFF);
  ScratchFolder folder("rrbutton-image");
  folder.Write("red.bmp", file);

  HWND b = Button(106, "", 10, 10, 40, 30);
  SendMessageA(b, RRB_SETIMAGEPOS, static_cast<WPARAM>(-5), 0);
  const std::string path = folder.File("red.bmp");
  SendMessageA(b, RRB_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(path.c_str()));
  EXPECT_EQ(SendMessageA(b, RRB_GETIMAGEWIDTH, 0, 0), 16);
  PixelCapture shown(40, 30);
  DrawRRButton(b, shown.Dc());
  // The centred 16-pixel image covers x 12–27 and y 7–22; x = 11 is just outside it.
  EXPECT_EQ(shown.At(12, 7), RGB(255, 0, 0));
  EXPECT_EQ(shown.At(27, 22), RGB(255, 0, 0));
  EXPECT_NE(shown.At(11, 7), RGB(255, 0, 0));

  // A missing file leaves the button without an image.
  const std::string missing = folder.File("missing.bmp");
  SendMessageA(b, RRB_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(missing.c_str()));
  EXPECT_EQ(SendMessageA(b, RRB_GETIMAGEWIDTH, 0, 0), 0);
  PixelCapture empty(40, 30);
  DrawRRButton(b, empty.Dc());
  EXPECT_NE(empty.At(20, 15), RGB(255, 0, 0));
  // A resource id instead of a name, and removing the image, are safe too.
  SendMessageA(b, RRB_SETHOTIMAGE, IMAGE_ICON, 12345);
  SendMessageA(b, RRB_SETIMAGE, IMAGE_ICON, 0);
  EXPECT_EQ(SendMessageA(b, RRB_GETIMAGEWIDTH, 0, 0), 0);
}

TEST_F(RRButtonTest, FaceColours) {
  HWND b = Button(107, "", 10, 10, 60, 24);
  const COLORREF system = GetSysColor(COLOR_BTNFACE);
  const COLORREF face = static_cast<COLORREF>(SendMessageA(b, RRB_GETFACECOLOR, 0, 0));
  // Each byte is expected to be the system face byte plus 8, capped at 255: 240 becomes 248 and
  // 250 becomes 255. The check is skipped when the system colour is pure black or white.
  if (system != 0 && system != 0xFFFFFF) {
    for (int shift : {0, 8, 16})
      EXPECT_EQ((face >> shift) & 0xFF, std::min<COLORREF>(((system >> shift) & 0xFF) + 8, 255));
  }
  PixelCapture normal(60, 24);
  DrawRRButton(b, normal.Dc());
  EXPECT_EQ(normal.At(30, 12), Rgb(face));
  // (0, 0) lies outside the rounded corner, so it keeps the capture's starting colour.
  EXPECT_EQ(normal.At(0, 0), RGB(255, 0, 255));  // outside the shape: untouched

  SendMessageA(b, RRB_SETFACECOLOR, RGB(255, 255, 255), 0);
  EXPECT_EQ(SendMessageA(b, RRB_GETFACECOLOR, 0, 0), RGB(255, 255, 255));
  PixelCapture white(60, 24);
  DrawRRButton(b, white.Dc());
  EXPECT_EQ(white.At(30, 12), RGB(255, 255, 255));
  EXPECT_EQ(white.At(2, 12), RGB(255, 255, 255));
}

TEST_F(RRButtonTest, RaisedAndPressedEdges) {
  HWND b = Button(108, "", 10, 10, 60, 24);
  // A border of 7 is stored as 1.
  SendMessageA(b, RRB_SETBORDER, 7, 0);
  EXPECT_EQ(SendMessageA(b, RRB_GETBORDER, 0, 0), 1);
  PixelCapture raised(60, 24);
  DrawRRButton(b, raised.Dc());
  EXPECT_EQ(g_log.lastLook, RRBN_RAISED);
  // Raised: the left edge is the highlight colour and the right edge the shadow. Fixed state 3
  // draws pressed and swaps them.
  EXPECT_EQ(raised.At(0, 12), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(raised.At(59, 12), GetSysColor(COLOR_BTNSHADOW));

  SendMessageA(b, RRB_SETFIXEDSTATE, 3, 0);
  PixelCapture pressed(60, 24);
  DrawRRButton(b, pressed.Dc());
  EXPECT_EQ(g_log.lastLook, RRBN_PRESSED);
  EXPECT_EQ(pressed.At(0, 12), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pressed.At(59, 12), GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(RRButtonTest, DisabledCaptionIsEmbossed) {
  // The wide "W" glyphs give enough text pixels to count.
  HWND b = Button(109, "WWWW", 10, 10, 80, 24);
  SendMessageA(b, RRB_SETTEXTCOLOR, RGB(0, 0, 255), 0);
  PixelCapture enabled(80, 24);
  DrawRRButton(b, enabled.Dc());
  EnableWindow(b, FALSE);
  PixelCapture disabled(80, 24);
  DrawRRButton(b, disabled.Dc());
  int blue = 0, shadow = 0, highlight = 0, disabledBlue = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) {
      // Each comparison adds 1 when it holds.
      blue += enabled.At(x, y) == RGB(0, 0, 255);
      disabledBlue += disabled.At(x, y) == RGB(0, 0, 255);
      shadow += disabled.At(x, y) == GetSysColor(COLOR_BTNSHADOW);
      highlight += disabled.At(x, y) == GetSysColor(COLOR_3DHILIGHT);
    }
  EXPECT_GT(blue, 10);
  EXPECT_EQ(disabledBlue, 0);
  EXPECT_GT(shadow, 10);
  EXPECT_GT(highlight, 5);
  // A disabled button sends no click.
  SetFocus(b);
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_TRUE(g_log.clicks.empty());
}

TEST_F(RRButtonTest, DialogUnitsOfTheParentDialog) {
  // An empty dialog from an in-memory template.
  struct {
    // DLGTEMPLATE holds style, extended style, item count, x, y, cx and cy. The three zero WORDs
    // after it mean no menu, the default class and an empty title.
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } dialogTemplate = {{WS_POPUP, 0, 0, 0, 0, 200, 100}, 0, 0, 0};
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.head, host_,
                                           nullptr, 0);
  ASSERT_TRUE(dialog);
  HWND b = CreateRRButton(dialog, 120, "Units", 10, 20, 40, 14, WS_CHILD, 0, TRUE);
  ASSERT_TRUE(b);
  // Left, top, right, bottom: 10, 20, 10 + 40 = 50 and 20 + 14 = 34, before MapDialogRect converts
  // them to pixels.
  RECT expected = {10, 20, 50, 34};
  MapDialogRect(dialog, &expected);
  const RECT placed = sorvane::ChildRect(b);
  EXPECT_EQ(placed.left, expected.left);
  EXPECT_EQ(placed.top, expected.top);
  EXPECT_EQ(placed.right, expected.right);
  EXPECT_EQ(placed.bottom, expected.bottom);
  EXPECT_GT(expected.right - expected.left, 40);  // dialog units are not pixels
  DestroyWindow(dialog);
}

// The host destroys the button from its click handler: the button must not touch its freed
// record afterwards.
TEST_F(RRButtonTest, HostMayDestroyTheButtonInItsClickHandler) {
  // Replaces SetUp's watcher. In WM_COMMAND, lParam is the sending control's window, which is
  // destroyed during the key-up.
  hostWindow_.Watch([](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      g_log.clicks.push_back(LOWORD(wParam));
      DestroyWindow(reinterpret_cast<HWND>(lParam));
    }
    return std::nullopt;
  });
  HWND b = Button(110, "Close", 10, 10, 80, 24);
  SetFocus(b);
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(g_log.clicks, std::vector<int>{110});
  // The click was still logged once, and the window is gone.
  EXPECT_FALSE(IsWindow(b));
}

}  // namespace
}  // namespace sorvane
