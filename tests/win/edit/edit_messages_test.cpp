// The editor's class, life cycle and message interface: getters after setters, the text
// store messages, undo, bookmarks, files and the real clipboard.
#include "edit_fixture.h"

#include <commctrl.h>

#include "controls/edit/edm32edit_state_win.h"
#include "controls/edit/undo_log.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// Replaces the clipboard's contents with the text as CF_TEXT, copying the terminating NUL as well;
// once SetClipboardData takes the block, the system owns it, so it is not freed here.
void PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The extra byte holds the NUL, and the clipboard needs a GMEM_MOVEABLE block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char* p = static_cast<char*>(GlobalLock(block));
  memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

TEST_F(EditTest, ClassRegistersOnceAndControlsShareIt) {
  // The fixture's editor has already registered the class, so another registration call reports 0.
  EXPECT_EQ(InitEDM32EDITClass(), 0);  // already there
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "EDM32EDIT", &wc));
  // CS_GLOBALCLASS lets any module of the process create the class, and CS_DBLCLKS makes the
  // window receive double-click messages.
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS));
  EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(LONG_PTR)));  // the state pointer
  // With no class cursor or background brush, the system neither sets a cursor nor erases the
  // background for the control.
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  // A second control of the same class gets its own state but the same default font metrics as the
  // fixture's editor.
  HWND second = CreateEdm32edit(host_, kEditId + 1, 0, 0, 100, 100, WS_CHILD, 0, TRUE);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SendMessageA(second, EDM_GETLINEHEIGHT, 0, 0), kLineHeight);
  DestroyWindow(second);
}

TEST_F(EditTest, DefaultFontMetricsAndForeignFonts) {
  EXPECT_EQ(Get(EDM_GETLINEHEIGHT), kLineHeight);
  EXPECT_EQ(Get(EDM_GETCHARWIDTH), kCharWidth);
  // The vertical bar's width stands in for the horizontal bar; a partly visible line counts.
  RECT client = {};
  GetClientRect(edit_, &client);
  // Worked example: if client.bottom less the bar width were 250 and kLineHeight 16, then 250 / 16
  // = 15, plus one for the partly shown line gives 16.
  EXPECT_EQ(Get(EDM_GETVISIBLELINES),
            (client.bottom - GetSystemMetrics(SM_CXVSCROLL)) / kLineHeight + 1);
  const HFONT own = reinterpret_cast<HFONT>(Send(WM_GETFONT));
  ASSERT_NE(own, nullptr);

  Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  // Setting DEFAULT_GUI_FONT leaves the char width and line height at the fixture's default
  // values.
  EXPECT_EQ(Get(EDM_GETCHARWIDTH), kCharWidth);
  EXPECT_EQ(Get(EDM_GETLINEHEIGHT), kLineHeight);

  // Another font is measured but not kept.
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), 0);
  // The metrics now follow the foreign font, yet WM_GETFONT below still returns the control's own
  // font.
  EXPECT_NE(Get(EDM_GETCHARWIDTH), kCharWidth);
  EXPECT_EQ(reinterpret_cast<HFONT>(Send(WM_GETFONT)), own);

  // edmSetFont makes a new font of the control's own.
  HFONT courier = edmSetFont(edit_, "Courier New", 9, FW_NORMAL, FALSE, FALSE);
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(Send(WM_GETFONT)), courier);
  // An empty face name changes nothing and returns the font already in use.
  EXPECT_EQ(edmSetFont(edit_, "", 9, 0, FALSE, FALSE), courier);
  // A null window gets no font.
  EXPECT_EQ(edmSetFont(nullptr, "Courier New", 9, 0, FALSE, FALSE), nullptr);
}

TEST_F(EditTest, SettersAndGettersRoundTrip) {
  struct Pair {
    UINT set, get;
    WPARAM value;
  };
  const Pair pairs[] = {
      {EDM_SETGRIDCOLOR, EDM_GETGRIDCOLOR, RGB(1, 2, 3)},
      {EDM_SETASMCOLOR, EDM_GETASMCOLOR, RGB(4, 5, 6)},
      {EDM_SETKEYWORDCOLOR, EDM_GETKEYWORDCOLOR, RGB(7, 8, 9)},
      {EDM_SETCOMMENTCOLOR, EDM_GETCOMMENTCOLOR, RGB(10, 11, 12)},
      {EDM_SETSTRINGCOLOR, EDM_GETSTRINGCOLOR, RGB(13, 14, 15)},
      {EDM_SETMETACOLOR, EDM_GETMETACOLOR, RGB(16, 17, 18)},
      {EDM_SETBACKCOLOR, EDM_GETBACKCOLOR, RGB(19, 20, 21)},
      {EDM_SETTEXTCOLOR, EDM_GETTEXTCOLOR, RGB(22, 23, 24)},
      {EDM_SETTEXTBACKCOLOR, EDM_GETTEXTBACKCOLOR, RGB(25, 26, 27)},
      {EDM_SETQUOTEMODE, EDM_GETQUOTEMODE, 1},
      {EDM_SETGRIDLINES, EDM_GETGRIDLINES, 1},
      {EDM_SETKEYWORDCASE, EDM_GETKEYWORDCASE, 3},
      {EDM_SETSHOWMARKS, EDM_GETSHOWMARKS, 1},
      {EDM_SETCOLORING, EDM_GETCOLORING, 0},
      {EDM_SETWORDWRAP, EDM_GETWORDWRAP, 1},
      {EDM_SETCONFINECARET, EDM_GETCONFINECARET, 0},
      {EDM_SETWORDDRAG, EDM_GETWORDDRAG, 1},
      {EDM_SETDRAGDROP, EDM_GETDRAGDROP, 1},
      {EDM_SETSYNTAX, EDM_GETSYNTAX, 3},
      {EDM_SETTABSIZE, EDM_GETTABSIZE, 8},
      {EDM_SETMARGIN, EDM_GETMARGIN, 20},
      {EDM_SETMODIFY, EDM_GETMODIFY, 1},
      {EDM_SETREADONLY, EDM_GETREADONLY, 1},
  };
  for (const Pair& p : pairs) {
    // Each setter takes its value in wParam, and the matching getter must return it; a failing
    // pair is reported by its getter's offset from WM_USER.
    Send(p.set, p.value, 0);
    EXPECT_EQ(static_cast<WPARAM>(Send(p.get)), p.value) << "message WM_USER+" << p.get - WM_USER;
  }
  // No later setter in the table resets the syntax set earlier in the loop.
  EXPECT_EQ(Get(EDM_GETSYNTAX), 3);
  // Defaults the host relies on.
  Send(EDM_SETREADONLY, 0);
  EXPECT_EQ(Get(EDM_GETAUTOINDENT), 1);
  EXPECT_EQ(Get(EDM_USERDATA, 77, 0), 0);  // lParam 0 only reads
  // With lParam 1 the value in wParam is stored and returned, and a plain read then gives it back.
  EXPECT_EQ(Get(EDM_USERDATA, 77, 1), 77);
  EXPECT_EQ(Get(EDM_USERDATA), 77);
  // The keyword lookup is case sensitive: the upper-case spelling matches and the lower-case one
  // does not.
  EXPECT_EQ(Get(EDM_ISKEYWORD, 0, reinterpret_cast<LPARAM>("PRINT")), 1);
  EXPECT_EQ(Get(EDM_ISKEYWORD, 0, reinterpret_cast<LPARAM>("print")), 0);
  // Unknown values in the control's range go to DefWindowProc.
  EXPECT_EQ(Get(WM_USER + 599, 5, 5), 0);
}

TEST_F(EditTest, TextStoreMessages) {
  SetText("first\nsecond line\nend");
  EXPECT_EQ(Get(EDM_GETLINECOUNT), 3);
  // Each line break counts as two characters, CR LF, which matches the text EDM_GETTEXT returns
  // below.
  EXPECT_EQ(Get(EDM_GETTEXTLENGTH), 5 + 2 + 11 + 2 + 3);
  EXPECT_EQ(Line(1), "second line");
  // Lines past the last one and negative lines give an empty string.
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(Line(-1), "");
  // For a window that is not an editor the result is an empty string, not null, because
  // EXPECT_STREQ would fail on null.
  EXPECT_STREQ(edmTxtGetLine(host_, 0), "");  // not an editor

  struct Case {
    int line, length;
  };
  for (const Case& c : {Case{0, 5}, Case{-4, 5}, Case{1, 5}, Case{2, 11}, Case{3, 3}, Case{99, 3}})
    EXPECT_EQ(Get(EDM_GETLINELENGTH, c.line), c.length) << c.line;

  std::string buffer(40, '#');
  // A size of 10, smaller than the 23-character text, writes nothing and returns 0; the untouched
  // '#' fill shows this.
  EXPECT_EQ(Get(EDM_GETTEXT, reinterpret_cast<WPARAM>(buffer.data()), 10), 0);
  EXPECT_EQ(buffer, std::string(40, '#'));
  EXPECT_EQ(Get(EDM_GETTEXT, 0, 23), 0);
  // A size equal to the text length succeeds, and the '#' left at index 23 shows that no
  // terminating NUL is written.
  EXPECT_EQ(Get(EDM_GETTEXT, reinterpret_cast<WPARAM>(buffer.data()), 23), 23);
  EXPECT_EQ(buffer.substr(0, 24), "first\r\nsecond line\r\nend#");

  // Selection offsets and the word count.
  Select(7, 13);
  EXPECT_EQ(Get(EDM_GETSELSTART), 7);
  EXPECT_EQ(Get(EDM_GETSELEND), 13);
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 6);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 1);
  EXPECT_EQ(edmTxtGet(edit_, TRUE), "second");
  // With lParam 0 the whole text is counted (first, second, line, end = 4); with lParam 1 only the
  // selection ("second" = 1) is counted.
  EXPECT_EQ(Get(EDM_COUNTWORDS, 0, 0), 4);
  EXPECT_EQ(Get(EDM_COUNTWORDS, 0, 1), 1);
  Select(0, -1);
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 23);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 1);  // select-all leaves the caret
  Send(EDM_DESELECT);
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 0);
}

TEST_F(EditTest, UndoMessagesAndCanUndo) {
  SetText("abc");
  EXPECT_EQ(Get(EM_CANUNDO), 0);
  Caret(3, 0);
  Send(WM_CHAR, 'd', 1);
  EXPECT_EQ(Text(), "abcd");
  // When an undo is available the control answers -1, not 1.
  EXPECT_EQ(Get(EM_CANUNDO), -1);
  EXPECT_EQ(Get(EDM_GETUNDOCOUNT), 1);
  Send(WM_UNDO);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Get(EDM_GETREDOCOUNT), 1);
  // The undone step waits in the redo list until it is redone here.
  Send(EDM_REDO, 0, 1);
  EXPECT_EQ(Text(), "abcd");
  Send(EDM_EMPTYUNDO);
  EXPECT_EQ(Get(EM_CANUNDO), 0);

  // The text goes in at the caret, which is after "d" once the redo has run.
  Send(EDM_REPLACESEL, reinterpret_cast<WPARAM>("XY"), 1);
  EXPECT_EQ(Text(), "abcdXY");
  Send(EDM_REPLACESEL, 0, 1);  // no text: nothing
  EXPECT_EQ(Text(), "abcdXY");
  // With nothing selected, EDM_CLEAR with these arguments removes the whole text, and that removal
  // is one undo step restoring all six characters.
  Send(EDM_CLEAR, 1, 1);
  EXPECT_EQ(Text(), "");
  Send(EDM_UNDO, 0, 1);
  EXPECT_EQ(Text(), "abcdXY");
}

TEST_F(EditTest, BookmarksAndGoToLine) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
  SetText(text);
  Send(EDM_TOGGLEBOOKMARK, 0, 5);
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 5), 1);
  Send(EDM_TOGGLEBOOKMARK, 0, 40);
  Send(EDM_TOGGLEBOOKMARK, 0, 0);  // the caret line
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 0), 1);
  Send(EDM_TOGGLEBOOKMARK, 0, 5);  // takes the opposite of the caret line's mark
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 5), 0);
  Send(EDM_TOGGLEBOOKMARK, 0, 5);
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 5), 0);
  Send(EDM_TOGGLEBOOKMARK, 0, 0);
  Send(EDM_TOGGLEBOOKMARK, 0, 5);
  EXPECT_EQ(Get(EDM_ISBOOKMARK, 0, 5), 1);
  Send(EDM_TOGGLEBOOKMARK, 0, 0);
  EXPECT_EQ(Get(EDM_GETBOOKMARKCOUNT), 3);
  Send(EDM_NEXTBOOKMARK, 0, 0);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 5);
  Send(EDM_NEXTBOOKMARK, 0, 0);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 40);
  EXPECT_EQ(Get(EDM_GETTOPLINE), 40);
  Send(EDM_PREVBOOKMARK, 0, 0);
  EXPECT_EQ(Get(EDM_GETCARETLINE), 5);
  Send(EDM_CLEARBOOKMARKS);
  EXPECT_EQ(Get(EDM_GETBOOKMARKCOUNT), 0);

  EXPECT_EQ(Get(EDM_GOTOLINE, 1, 1), 0);
  EXPECT_EQ(Get(EDM_GETTOPLINE), 0);
  EXPECT_EQ(Get(EDM_GOTOLINE, 30, 1), 29);
  EXPECT_EQ(Get(EDM_GETTOPLINE), 26);
  // 999 clamps to 60, the empty line after the final break, while -1 gives 59.
  EXPECT_EQ(Get(EDM_GOTOLINE, 999, 1), 60);
  EXPECT_EQ(Get(EDM_GOTOLINE, static_cast<WPARAM>(-1), 1), 59);
}

TEST_F(EditTest, LoadFileMissingAndWithNuls) {
  ScratchFolder folder("edit_load");
  SetText("old");
  // A missing file returns -1 and leaves the editor empty.
  EXPECT_EQ(Get(EDM_LOADFILE, reinterpret_cast<WPARAM>(folder.File("none.txt").c_str()), 0), -1);
  EXPECT_EQ(Text(), "");

  // The five bytes are A, NUL, NUL, B, NUL; each inner NUL becomes a space and the final one is
  // not kept, so 4 characters remain.
  folder.Write("code.bas", std::string("A\0\0B\0", 5));
  EXPECT_EQ(Get(EDM_LOADFILE, reinterpret_cast<WPARAM>(folder.File("code.bas").c_str()), 0), 4);
  EXPECT_EQ(Text(), "A  B");
  // Loading this file makes the control read-only with syntax 2, so the typed 'x' is refused.
  EXPECT_EQ(Get(EDM_GETREADONLY), 1);
  EXPECT_EQ(Get(EDM_GETSYNTAX), 2);
  Send(WM_CHAR, 'x', 1);
  EXPECT_EQ(Text(), "A  B");

  // Read-only is cleared first; "one\ntwo" loads as 3 + 2 + 3 = 8 characters because the break
  // counts as CR LF.
  Send(EDM_SETREADONLY, 0);
  folder.Write("plain.txt", "one\ntwo");
  EXPECT_EQ(Get(EDM_LOADFILE, reinterpret_cast<WPARAM>(folder.File("plain.txt").c_str()), 0), 8);
  EXPECT_EQ(Get(EDM_GETLINECOUNT), 2);
  EXPECT_EQ(Get(EDM_GETSYNTAX), 1);
}

TEST_F(EditTest, CopyThroughTheRealClipboard) {
  SetText("alpha\nbeta");
  PutOnClipboard("untouched");
  // WM_COPY with no selection leaves the clipboard alone, while EDM_COPY with no selection copies
  // the whole text with CR LF breaks.
  Send(WM_COPY);  // nothing selected: nothing copied
  EXPECT_EQ(edmClipboardGetText(), "untouched");
  Send(EDM_COPY);  // nothing selected: the whole text
  EXPECT_EQ(edmClipboardGetText(), "alpha\r\nbeta");
  // In "alpha\r\nbeta", offsets 1 to 9 cover "lpha", the CR LF and "be".
  Select(1, 9);
  Send(EDM_COPY);
  EXPECT_EQ(edmClipboardGetText(), "lpha\r\nbe");
  Select(0, 2);
  Send(WM_COPY);
  EXPECT_EQ(edmClipboardGetText(), "al");
  // Empty text is refused and leaves the clipboard as it was.
  EXPECT_FALSE(edmClipboardSetText(""));
  EXPECT_EQ(edmClipboardGetText(), "al");
}

TEST_F(EditTest, PasteConvertsLineEndsAndIsOneStep) {
  struct Case {
    const char* clip;
    std::vector<std::string> lines;
  };
  // Each clip is pasted between the x and the y of "xy": CR LF and a lone CR each end a line, CR
  // CR LF gives one break, and the tab arrives as four spaces.
  const Case cases[] = {
      {"one\ntwo", {"xone", "twoy"}},
      {"one\r\ntwo\nthree", {"xone", "two\nthreey"}},  // lone LF stays inside the line
      {"a\rb", {"xa", "by"}},
      {"a\r\r\nb", {"xa", "by"}},
      {"t\tz", {"xt    zy"}},
  };
  for (const Case& c : cases) {
    SetText("xy");
    Caret(1, 0);
    PutOnClipboard(c.clip);
    Send(WM_PASTE);
    // ASSERT stops the case before the lines are indexed if the line count is wrong.
    ASSERT_EQ(Get(EDM_GETLINECOUNT), static_cast<int>(c.lines.size())) << c.clip;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(Line(static_cast<int>(i)), c.lines[i]);
  }

  SetText("hello world");
  Select(0, 5);
  PutOnClipboard("bye");
  // The paste replaces the selection as one undo step captioned with "Paste", and one undo brings
  // back the original text.
  Send(EDM_PASTE);
  EXPECT_EQ(Text(), "bye world");
  EXPECT_EQ(Get(EDM_GETUNDOCOUNT), 1);
  EXPECT_EQ(edmUndoCaption(State(), true).find("Paste") != std::string::npos, true);
  Send(EDM_UNDO, 0, 1);
  EXPECT_EQ(Text(), "hello world");
}

TEST_F(EditTest, CutIsRelabelledAndReadOnlyRefusesIt) {
  SetText("cut me");
  Select(0, 4);
  // Cutting removes the selection and puts it on the clipboard, and the last undo record carries
  // kActionCut.
  Send(WM_CUT);
  EXPECT_EQ(Text(), "me");
  EXPECT_EQ(edmClipboardGetText(), "cut ");
  ASSERT_GT(State().undoCount, 0);
  EXPECT_EQ(State().undoRecords.back().action, kActionCut);

  // While read-only, both cut and paste leave the text unchanged.
  Send(EDM_SETREADONLY, 1);
  Select(0, 2);
  Send(WM_CUT);
  EXPECT_EQ(Text(), "me");
  PutOnClipboard("zz");
  Send(WM_PASTE);
  EXPECT_EQ(Text(), "me");
}

TEST_F(EditTest, HighlightMessages) {
  SetText("cake and bloat\nBloated cake");
  // A count of -1 means no highlight is active, both before any highlight is set and after
  // EDM_CLEARHIGHLIGHT.
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTCOUNT), -1);
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTHIT, 0, 0), -1);
  Select(0, 4);
  const int undo = Get(EDM_GETUNDOCOUNT);
  // The words are separated by NULs, and the array's own terminator supplies the empty entry that
  // ends the list.
  static const char kWords[] = "bloat\0cake\0";
  EXPECT_EQ(Get(EDM_SETHIGHLIGHT, EDMHL_ALLWORDS, reinterpret_cast<LPARAM>(kWords)), 4);
  LONG length = 0;
  // wParam is the hit index, the return value is its start offset, and a non-null lParam receives
  // its length; an index past the last hit gives -1.
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTHIT, 2, reinterpret_cast<LPARAM>(&length)), 16);  // "Bloat"
  EXPECT_EQ(length, 5);
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTHIT, 3, 0), 24);
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTHIT, 4, 0), -1);
  // Text, selection, caret and undo log are as they were; nothing scrolled.
  EXPECT_EQ(Text(), "cake and bloat\r\nBloated cake");
  EXPECT_EQ(Get(EDM_GETSELLENGTH), 4);
  EXPECT_EQ(Get(EDM_GETCARETPOS), 4);
  EXPECT_EQ(Get(EDM_GETUNDOCOUNT), undo);
  EXPECT_EQ(Get(EDM_GETMODIFY), 0);

  // The range runs from wParam to lParam, and -1 means the end of the text: from 16 the second
  // line has two hits, and 0 to 14 covers the first line's two hits.
  EXPECT_EQ(Get(EDM_SETHIGHLIGHTRANGE, 16, -1), 2);  // the second line only
  EXPECT_EQ(Get(EDM_SETHIGHLIGHTRANGE, 0, 14), 2);
  static const char kPhrase[] = "and bloat\0";
  // EDMHL_EXACT matches the whole phrase, once.
  EXPECT_EQ(Get(EDM_SETHIGHLIGHT, EDMHL_EXACT, reinterpret_cast<LPARAM>(kPhrase)), 1);
  Send(EDM_CLEARHIGHLIGHT);
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTCOUNT), -1);
  EXPECT_EQ(Get(EDM_SETHIGHLIGHT, EDMHL_ANYWORD, reinterpret_cast<LPARAM>(kWords)), 4);
  // A null word list clears the highlight and returns 0.
  EXPECT_EQ(Get(EDM_SETHIGHLIGHT, EDMHL_ANYWORD, 0), 0);  // no words clear it
  EXPECT_EQ(Get(EDM_GETHIGHLIGHTCOUNT), -1);
}

TEST_F(EditTest, NotificationsOfFocusAndKeys) {
  // TakeNotes here discards notes from before the test, so only the focus change is recorded.
  SetFocus(host_);
  TakeNotes();
  SetFocus(edit_);
  SetFocus(host_);
  EXPECT_EQ(TakeNotes(), (std::vector<int>{int(NM_SETFOCUS), int(NM_KILLFOCUS)}));
  EXPECT_GT(updates_, 0);
  // In the key-up lParam, bits 30 and 31 are set and the repeat count is 1; each release, even of
  // Shift or Control, sends NM_RETURN.
  for (WPARAM key : {WPARAM(VK_SHIFT), WPARAM(VK_CONTROL), WPARAM('A')}) Send(WM_KEYUP, key, 0xC0000001);
  EXPECT_EQ(TakeNotes(), (std::vector<int>(3, int(NM_RETURN))));
  // Without a MSG the control asks for no keys; with one it wants all keys.
  EXPECT_EQ(Get(WM_GETDLGCODE, 0, 0), 0);
  MSG msg = {};
  EXPECT_EQ(Get(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg)), DLGC_WANTALLKEYS);
  Send(WM_CHAR, 27, 1);  // Escape goes to the parent as IDCANCEL
  // The expected list pairs with the two commands: 0 from the Escape command and 9 from this one's
  // high word.
  Send(WM_COMMAND, MAKEWPARAM(5, 9), reinterpret_cast<LPARAM>(edit_));
  EXPECT_EQ(commands_, (std::vector<WORD>{0, 9}));
}

}  // namespace
}  // namespace sorvane::testing
