// An archive with UTF-8 forums beside Windows-1252 ones: names, rows, the status label and the
// query box keep every character, whatever the ANSI code page.
#include <windows.h>

#include <string>

#include "app/forum_list.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "app/search_session.h"
#include "app/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "ui/message_pump.h"
#include "ui/wide_text.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

class Utf8Forum : public MainWindowTest {
 protected:
  // Forum 2 is UTF-8 and named in Russian; forum 4 is Windows-1252 with an accent in its name.
  void WriteArchive() {
    folder_->Write("Forums.ini",
                   "[Forums]\r\n2=Русский форум\r\n4=Caf\xE9 l\xE9ger\r\n"
                   "[Encoding]\r\n2=UTF-8\r\n");
    folder_->Write("FORUM2.IDX",
                   "Привет всем\tИван Петров\tMay 01, 2004 10:00 AM\t0\t1\t15\n"
                   "你好，世界\t王小明\tMay 02, 2004 10:00 AM\t1\t16\t13\n");
    folder_->Write("FORUM2.DAT", "Привет!\n\n中文的信\n");
    WriteForum(4, {"plain\n", "second\n"});
  }
  static std::wstring ItemText(HWND box, bool combo, int index) {
    const LRESULT length = SendMessageW(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    if (length < 0) return L"(none)";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(box, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
  }
  void Show(int row) {
    SendMessageA(app().TopicList, VLM_SETCURSEL, row, 0);
    ShowSelectedTopic(app());
  }
};

TEST_F(Utf8Forum, TheForumListAndTheScopeBoxShowNamesInTheirForumsEncoding) {
  WriteArchive();
  ASSERT_TRUE(Start());
  EXPECT_EQ(ItemText(app().ForumList, false, 1), L"Русский форум");
  EXPECT_EQ(ItemText(app().ForumList, false, 3), L"Caf\u00E9 l\u00E9ger");
  EXPECT_EQ(ItemText(app().ForumList, false, 0), L"1999 - mx4-l");
  EXPECT_EQ(ItemText(app().Scope, true, 2), L"in Русский форум");
  EXPECT_EQ(ItemText(app().Scope, true, 4), L"in Caf\u00E9 l\u00E9ger");
  // An import that renames the forum changes the item as it changes the others.
  folder_->Write("Forums.ini", "[Forums]\r\n2=Ελληνικά\r\n[Encoding]\r\n2=UTF-8\r\n");
  RefreshForumNames(app());
  EXPECT_EQ(ItemText(app().ForumList, false, 1), L"Ελληνικά");
  EXPECT_EQ(ItemText(app().Scope, true, 2), L"in Ελληνικά");
}

// The forum list draws a UTF-8 name from its wide text in a font that has its glyphs.
TEST_F(Utf8Forum, TheForumListDrawsAUtf8NameWhole) {
  WriteArchive();
  ASSERT_TRUE(Start());
  RECT item{};
  SendMessageA(app().ForumList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  const int width = item.right - item.left, height = item.bottom - item.top;
  const PixelCapture drawn = DrawPixels(width, height, [&](HDC dc) {
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(app().ForumList, WM_GETFONT, 0, 0)));
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTBOX;
    d.itemID = 1;
    d.itemAction = ODA_DRAWENTIRE;
    d.hwndItem = app().ForumList;
    d.hDC = dc;
    d.rcItem = {0, 0, width, height};
    DrawForumListItem(app().ForumList, d);
  });
  ASSERT_TRUE(app().ForumNameFont);  // the dialog font is a raster one
  const std::wstring name = L"Русский форум";
  const PixelCapture expected = DrawPixels(width, height, [&](HDC dc) {
    SelectObject(dc, app().ForumNameFont.Get());
    SetBkColor(dc, GetSysColor(COLOR_INFOBK));
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT all{0, 0, width, height};
    const Brush background(CreateSolidBrush(GetSysColor(COLOR_INFOBK)));
    FillRect(dc, &all, background.Get());
    TextOutW(dc, 18, 2, name.c_str(), static_cast<int>(name.size()));
  });
  int differing = 0, ink = 0;
  for (int y = 1; y < height - 1; ++y)
    for (int x = 18; x < width; ++x) {
      differing += drawn.At(x, y) != expected.At(x, y);
      ink += expected.At(x, y) != GetSysColor(COLOR_INFOBK);
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(differing, 0);
}

TEST_F(Utf8Forum, RowsOfAUtf8ForumAreUtf8AndTheStatusCountsCharacters) {
  WriteArchive();
  ASSERT_TRUE(Start());
  OpenForum(app(), 2);
  ASSERT_EQ(app().Topics.Last(), 1);
  VListRow row = app().RowAt(0);
  EXPECT_TRUE(row.utf8);
  EXPECT_EQ(row.topic, "Привет всем");
  Show(0);
  // "Привет!" CR LF CR LF: 11 characters in 19 bytes.
  EXPECT_EQ(WindowText(app().Status), "Len:  11");
  Show(1);
  EXPECT_EQ(WindowText(app().Status), "Len:  6");  // "中文的信" CR LF

  OpenForum(app(), 4);
  EXPECT_FALSE(app().RowAt(0).utf8);
  Show(0);
  EXPECT_EQ(WindowText(app().Status), "Len:  7");  // bytes, as ever
}

// The query box is a Unicode window: what is typed into it stays whole, and the search gets
// it converted, characters Windows-1252 lacks as "?".
TEST_F(Utf8Forum, TheQueryBoxKeepsEveryCharacterTyped) {
  ASSERT_TRUE(Start());
  HWND edit = GetWindow(app().Query, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(app().Query, L"");
  for (wchar_t c : std::wstring(L"Жé中")) SendMessageW(edit, WM_CHAR, c, 1);
  EXPECT_EQ(WindowTextUtf8(app().Query), "Жé中");
  EXPECT_EQ(SearchQueryText(app()), "?\xE9?");
  SetWindowTextA(app().Query, "caf\xE9");  // ANSI callers as before
  EXPECT_EQ(SearchQueryText(app()), "caf\xE9");
}

// A query of any script is found, kept in the history as typed, highlighted in the UTF-8
// message found, and kept in the settings file for the next start; Windows-1252 queries are
// kept there as before.
TEST_F(Utf8Forum, AQueryOfAnyScriptIsFoundHighlightedAndRemembered) {
  WriteArchive();
  ASSERT_TRUE(Start());
  SetWindowTextW(app().Query, L"caf\u00E9");
  RunSearch(app());
  SetWindowTextW(app().Query, L"привет");
  RunSearch(app());
  EXPECT_EQ(WindowTextUtf8(app().Query), "привет");
  EXPECT_EQ(ItemText(app().Query, true, 0), L"привет");
  ASSERT_EQ(app().Topics.Count(), 1);
  Show(0);
  ASSERT_GE(SendMessageA(app().Viewer, EDM_GETHIGHLIGHTCOUNT, 0, 0), 1);
  LONG length = 0;
  const LRESULT offset =
      SendMessageA(app().Viewer, EDM_GETHIGHLIGHTHIT, 0, reinterpret_cast<LPARAM>(&length));
  ASSERT_GE(offset, 0);
  EXPECT_EQ(edmTxtGet(app().Viewer, FALSE).substr(static_cast<size_t>(offset), static_cast<size_t>(length)),
            "Привет");

  ASSERT_TRUE(SaveMainWindowSettings(app()));
  EXPECT_EQ(app().Settings.QueryHistory,
            (std::vector<std::string>{"\xEF\xBB\xBFпривет", "caf\xE9"}));
  SendMessageA(app().Query, CB_RESETCONTENT, 0, 0);
  LoadQueryHistory(app());
  EXPECT_EQ(ItemText(app().Query, true, 0), L"привет");
  EXPECT_EQ(ItemText(app().Query, true, 1), L"caf\u00E9");
}

// The viewer's own find (F3 outside a search's rows) looks for the query as typed in a UTF-8
// message, and for nothing a Windows-1252 message cannot hold.
TEST_F(Utf8Forum, TheViewersFindLooksForTheQueryInTheMessagesEncoding) {
  WriteArchive();
  ASSERT_TRUE(Start());
  OpenForum(app(), 2);
  Show(0);
  SetWindowTextW(app().Query, L"ПРИВЕТ");
  FindInViewer(app());
  EXPECT_EQ(edmTxtGet(app().Viewer, TRUE), "Привет");

  OpenForum(app(), 4);
  Show(0);
  SetWindowTextW(app().Query, L"\u043Blain");  // a Cyrillic "л", never "?lain"
  SendMessageA(app().Viewer, EDM_SETCARETPOS, 0, 0);
  FindInViewer(app());
  EXPECT_EQ(edmTxtGet(app().Viewer, TRUE), "");
}

// Characters typed outside the ANSI code page, posted as the keyboard's translation posts them
// and taken by the program's own message loop, reach the query box and a UTF-8 message in the
// viewer whole, a pair of surrogates making one character. An ANSI message still gets the
// Windows-1252 byte it always got.
TEST_F(Utf8Forum, TypedCharactersCrossTheMessageLoopWhole) {
  WriteArchive();
  ASSERT_TRUE(Start());
  const std::wstring typed = L"Жé中\xD83D\xDE00";  // the last two: 😀
  auto type = [&](HWND window) {
    for (wchar_t c : typed) PostMessageW(window, WM_CHAR, c, 1);
    PumpWaitingMessages();
  };
  HWND edit = GetWindow(app().Query, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(app().Query, L"");
  type(edit);
  EXPECT_EQ(WindowTextUtf8(app().Query), "Жé中😀");

  OpenForum(app(), 2);
  Show(0);
  ASSERT_EQ(SendMessageA(app().Viewer, EDM_GETUTF8MODE, 0, 0), 1);
  SendMessageA(app().Viewer, EDM_SETSEL, 0, 0);
  type(app().Viewer);
  EXPECT_EQ(edmTxtGet(app().Viewer, FALSE).substr(0, 24), "Жé中😀Привет!");

  OpenForum(app(), 4);
  Show(0);
  ASSERT_EQ(SendMessageA(app().Viewer, EDM_GETUTF8MODE, 0, 0), 0);
  SendMessageA(app().Viewer, EDM_SETSEL, 0, 0);
  PostMessageA(app().Viewer, WM_CHAR, 0xE8, 1);  // è as an ANSI caller posts it
  PostMessageW(app().Viewer, WM_CHAR, 0xE9, 1);  // é as the keyboard's translation posts it
  PumpWaitingMessages();
  EXPECT_EQ(edmTxtGet(app().Viewer, FALSE).substr(0, 7), "\xE8\xE9plain");
}

}  // namespace
}  // namespace sorvane::testing
