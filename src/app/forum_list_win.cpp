// The forum check list: owner-drawn items with a check box each, marks kept as item data.
#include "app/forum_list.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/main_window.h"
#include "ui/gdi.h"
#include "ui/supplementary_text.h"
#include "ui/subclass.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"
#include "ui/control_ids.h"
#include "ui/dialog_geometry.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_names.h"
#include "app/topic_listing.h"
#include "controls/vlist/vlist.h"

namespace sorvane {

namespace {

// The check box occupies x = 2 up to but excluding 15 of every item.
constexpr int kCheckLeft = 2;
// The text starts at x = 18, and a selection is inverted only from x = 16, which leaves the check
// box as it is.
constexpr int kCheckRight = 15;
constexpr int kTextLeft = 18;
constexpr int kSelectionLeft = 16;

// Passes a message on to the procedure the subclass replaced.
LRESULT CallPrevious(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallPreviousProc(list, msg, wParam, lParam);
}

// Invalidates only the item's rectangle without erasing it and repaints at once; an index with no
// rectangle does nothing.
void RepaintItem(HWND list, int index) {
  RECT r;
  if (SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) == LB_ERR) return;
  InvalidateRect(list, &r, FALSE);
  UpdateWindow(list);
}

// A mark is the item's data, where any non-zero value counts as marked; an index past the last
// item is ignored.
void ToggleMark(HWND list, int index) {
  if (index >= SendMessageA(list, LB_GETCOUNT, 0, 0)) return;
  const bool marked = SendMessageA(list, LB_GETITEMDATA, index, 0) != 0;
  SendMessageA(list, LB_SETITEMDATA, index, marked ? kUnmarked : kMarked);
  RepaintItem(list, index);
}

// The item under a client point and whether the point lies in its check-box column.
struct ItemHit {
  int index = -1;
  bool inCheckColumn = false;
};

// A non-zero high word from LB_ITEMFROMPOINT leaves the index at -1; otherwise the point is in the
// check column when 2 <= x < 15 and it lies within the item, so x = 14 hits and x = 15 does not.
ItemHit HitTest(HWND list, int x, int y) {
  ItemHit hit;
  LRESULT result = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  if (HIWORD(result) != 0) return hit;  // outside the client area or below the last item
  hit.index = LOWORD(result);
  RECT r;
  if (SendMessageA(list, LB_GETITEMRECT, hit.index, reinterpret_cast<LPARAM>(&r)) != LB_ERR) {
    hit.inCheckColumn = x >= kCheckLeft && x < kCheckRight && y >= r.top && y < r.bottom;
  }
  return hit;
}

int SelectedIndex(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }

// An itemID of -1 paints nothing; full and selection paints are done here, and a focus change
// draws the focus rectangle and is then passed on.
LRESULT OnDrawItem(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item.itemID == static_cast<UINT>(-1)) return 0;
  if (item.itemAction == ODA_DRAWENTIRE || item.itemAction == ODA_SELECT) {
    DrawForumListItem(list, item);
    return 1;
  }
  if (item.itemAction == ODA_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
  return CallPrevious(list, msg, wParam, lParam);
}

// Space toggles the selected item's mark and is not passed on; every other key is.
LRESULT OnKeyDown(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam != VK_SPACE) return CallPrevious(list, msg, wParam, lParam);
  int index = SelectedIndex(list);
  if (index >= 0) ToggleMark(list, index);
  return 0;
}

// Releasing a key above 0x20, such as an arrow or Page Down, opens the selected forum; items are
// 0-based and forums 1-based, hence index + 1.
LRESULT OnKeyUp(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam > 0x20) {
    int index = SelectedIndex(list);
    MainWindow* app = MainWindow::From(list);
    if (index >= 0 && app) OpenForum(*app, index + 1);
  }
  return CallPrevious(list, msg, wParam, lParam);
}

// Only a press with the left button alone (no Shift or Ctrl) in the check column toggles the mark;
// it is swallowed so the selection does not move.
LRESULT OnLButtonDown(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam == MK_LBUTTON) {
    ItemHit hit = HitTest(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (hit.index >= 0 && hit.inCheckColumn) {
      ToggleMark(list, hit.index);
      return 0;
    }
  }
  return CallPrevious(list, msg, wParam, lParam);
}

// A release with no button or modifier held opens the selected item's forum, unless the release
// lies in the check column.
LRESULT OnLButtonUp(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    ItemHit hit = HitTest(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    int index = SelectedIndex(list);
    MainWindow* app = MainWindow::From(list);
    if (!hit.inCheckColumn && index >= 0 && app) OpenForum(*app, index + 1);
  }
  return CallPrevious(list, msg, wParam, lParam);
}

}  // namespace

// Paints in this order: background, name, selection inversion, separator line, then the check box,
// which is drawn after the inversion and so stays uninverted.
void DrawForumListItem(HWND list, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;

  const Brush background(CreateSolidBrush(GetSysColor(COLOR_INFOBK)));
  FillRect(dc, &r, background.Get());
  SetBkColor(dc, GetSysColor(COLOR_INFOBK));
  SetTextColor(dc, GetSysColor(selected ? COLOR_WINDOWTEXT : COLOR_INFOTEXT));

  // Wide: a UTF-8 forum's name keeps every character.
  const MainWindow* app = MainWindow::From(list);
  // Item n shows forum n + 1; a UTF-8 forum's name is drawn in ForumNameFont.
  const bool utf8 = app && app->IsUtf8Forum(static_cast<int>(item.itemID) + 1);
  const SelectedObject nameFont(dc, utf8 ? app->ForumNameFont.Get() : nullptr);
  LRESULT length = SendMessageW(list, LB_GETTEXTLEN, item.itemID, 0);
  if (length > 0) {
    // One extra character leaves room for the terminator; a negative returned length (an error) is
    // clamped to an empty text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = SendMessageW(list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    if (HasSurrogatePair(text)) DrawWideText(dc, kTextLeft, r.top + 2, r, text);  // emoji
    else if (length > 0) TextOutW(dc, kTextLeft, r.top + 2, text.c_str(), static_cast<int>(length));
  }

  if (selected) {
    RECT inverted = {kSelectionLeft, r.top, r.right, r.bottom};
    InvertRect(dc, &inverted);
  }

  {
    // The block limits the pen and its selection to the grey line along each item's top edge.
    const Pen pen(CreatePen(PS_SOLID, 1, RGB(239, 239, 239)));
    const SelectedObject selected(dc, pen.Get());
    MoveToEx(dc, 0, r.top, nullptr);
    LineTo(dc, r.right, r.top);
  }

  RECT check = {kCheckLeft, r.top + 2, kCheckRight, r.bottom - 1};
  UINT state = DFCS_BUTTONCHECK;
  // Non-zero item data draws the box checked.
  if (item.itemData != 0) state |= DFCS_CHECKED;
  DrawFrameControl(dc, &check, DFC_BUTTON, state);
}

namespace {

LRESULT ForumListMessage(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DRAWITEM:
      return OnDrawItem(list, msg, wParam, lParam);
    case WM_KEYDOWN:
      return OnKeyDown(list, msg, wParam, lParam);
    case WM_KEYUP:
      return OnKeyUp(list, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(list, msg, wParam, lParam);
    // A mouse move passes on only when the left button alone is held.
    case WM_MOUSEMOVE:
      // Hovering must not move the selection; dragging with the button held may.
      return wParam == MK_LBUTTON ? CallPrevious(list, msg, wParam, lParam) : 0;
    case WM_LBUTTONUP:
      return OnLButtonUp(list, msg, wParam, lParam);
    default:
      return CallPrevious(list, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT CALLBACK ForumListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The dispatch runs through GuardedCall, with the label "forum list" and 0 given to it.
  return GuardedCall<LRESULT>("forum list", 0,
                              [&] { return ForumListMessage(list, msg, wParam, lParam); });
}

// Covers indices 0 to 15. A non-empty name in Forums.ini replaces the catalogue's for every forum
// except Favorites, and its scope text becomes "in " plus that name; for example, forum 4 named
// "Tools" gets "in Tools". The topic model then receives the names and encodings.
void NameForums(MainWindow& app) {
  const std::map<int, std::string> names = ReadForumNames(app.ArchiveDir);
  const std::map<int, ForumEncoding> encodings = ReadForumEncodings(app.ArchiveDir);
  for (int n = 0; n < 16; ++n) {
    const auto named = names.find(n);
    const bool own = named != names.end() && n != kFavoritesForum && !named->second.empty();
    app.ForumNames[static_cast<size_t>(n)] = own ? named->second : ForumName(n);
    app.ScopeTexts[static_cast<size_t>(n)] = own ? "in " + named->second : ForumScopeText(n);
  }
  app.Topics.SetForumNames(app.ForumNames);
  app.Topics.SetForumEncodings(encodings);
}

std::wstring ForumNameWide(const MainWindow& app, int forum) {
  const auto n = static_cast<size_t>(forum);
  // The stored name is converted as UTF-8 only when its forum is UTF-8.
  return WideFromForumText(app.ForumNames[n], app.IsUtf8Forum(forum));
}

std::wstring ScopeTextWide(const MainWindow& app, int forum) {
  const auto n = static_cast<size_t>(forum);
  return WideFromForumText(app.ScopeTexts[n], app.IsUtf8Forum(forum));
}

void TellTopicListForumNames(const MainWindow& app) {
  // The list knows no forums: its Forum column shows a row's forum number by these names.
  const char* names[kForumCount + 1];
  // Index 0 is included, so the list gets kForumCount + 1 names, indexed by forum number.
  for (int n = 0; n <= kForumCount; ++n) names[n] = app.ForumNames[static_cast<size_t>(n)].c_str();
  SendMessageA(app.TopicList, VLM_SETFORUMNAMES, reinterpret_cast<WPARAM>(names),
               kForumCount + 1);
}

namespace {

// Item INDEX of a list box or combo box (by its messages) shows TEXT; its data and the
// selection stay.
void SetItemText(HWND box, bool combo, int index, const std::wstring& text) {
  const UINT getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
  // A negative length means no such item, so nothing changes.
  const LRESULT length = SendMessageW(box, getLength, index, 0);
  if (length < 0) return;
  std::wstring old(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(box, getText, index, reinterpret_cast<LPARAM>(&old[0]));
  old.resize(static_cast<size_t>(length));
  // An unchanged text leaves the item alone; otherwise it is deleted and inserted as wide text at
  // the same index, with its data and the box's selection put back.
  if (old == text) return;
  const LRESULT data = SendMessageA(box, combo ? CB_GETITEMDATA : LB_GETITEMDATA, index, 0);
  const LRESULT selected = SendMessageA(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  SendMessageA(box, combo ? CB_DELETESTRING : LB_DELETESTRING, index, 0);
  SendMessageW(box, combo ? CB_INSERTSTRING : LB_INSERTSTRING, index,
               reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(box, combo ? CB_SETITEMDATA : LB_SETITEMDATA, index, data);
  if (selected >= 0) SendMessageA(box, combo ? CB_SETCURSEL : LB_SETCURSEL, selected, 0);
}

}  // namespace

// Without a scope box or a name font nothing changes. Any UTF-8 forum among 1..kForumCount selects
// the name font; otherwise the main window's font is used. The font is set only when it differs
// from the current one.
void FitScopeBoxFont(const MainWindow& app) {
  if (!app.Scope || !app.ForumNameFont) return;
  bool anyUtf8 = false;
  for (int n = 1; n <= kForumCount; ++n) anyUtf8 = anyUtf8 || app.IsUtf8Forum(n);
  // An archive of Windows-1252 forums keeps the box exactly as it always was.
  const HFONT font = anyUtf8 ? app.ForumNameFont.Get()
                             : reinterpret_cast<HFONT>(SendMessageA(app.Window, WM_GETFONT, 0, 0));
  if (reinterpret_cast<HFONT>(SendMessageA(app.Scope, WM_GETFONT, 0, 0)) != font)
    SendMessageA(app.Scope, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Names are read first; forum n is list item n - 1 but scope item n.
void RefreshForumNames(MainWindow& app) {
  NameForums(app);
  for (int n = 1; n <= kForumCount; ++n) {
    if (app.ForumList) SetItemText(app.ForumList, false, n - 1, ForumNameWide(app, n));
    // The scope box starts with "all marked forums".
    if (app.Scope) SetItemText(app.Scope, true, n, ScopeTextWide(app, n));
  }
  FitScopeBoxFont(app);
  if (app.TopicList) {
    TellTopicListForumNames(app);
    InvalidateRect(app.TopicList, nullptr, FALSE);
  }
}

HWND CreateForumList(const MainWindow& app) {
  // Owner-drawn with fixed heights, keeping its strings, and notifying its parent.
  HWND list = CreateDialogControl(
      app.Window, IDC_FORUM_LIST, "LISTBOX", "", 2, 2, 107, 158,
      WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP,
      WS_EX_CLIENTEDGE);
  if (!list) return nullptr;
  // Forums are added in order, so item i is forum i + 1, which the key and mouse handlers rely on.
  for (int n = 1; n <= kForumCount; ++n) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ForumNameWide(app, n).c_str()));
  }
  // A wide subclass keeps the list a Unicode window, whose items keep every character.
  if (!SubclassControl(list, ForumListProc, SubclassText::kWide)) {
    DestroyWindow(list);
    return nullptr;
  }
  return list;
}

}  // namespace sorvane
