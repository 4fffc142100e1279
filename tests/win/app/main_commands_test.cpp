// The main window's commands: editing commands routed by the focus, word wrap, grid lines and
// find in text (F3).
#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "archive/message_view.h"
#include "archive/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

// Each test writes its own forum, starts the window and drives it through WM_COMMAND, then reads
// the results back through the shared g_app handles.
class MainCommands : public MainWindowTest {
 protected:
  // Forum 2 gets the given text as its first message plus a second one, and row 0 is selected and
  // shown, so the viewer holds the text with each newline turned into CRLF.
  void ShowMessage(const std::string& text) {
    WriteForum(2, {text, "second message\n"});
    ASSERT_TRUE(StartShown());
    OpenForum(2);
    SendMessageA(g_app.TopicList, VLM_SETCURSEL, 0, 0);
    ShowSelectedTopic();
  }
  // The default code 1 is the WM_COMMAND high word that marks a command as coming from an
  // accelerator.
  void Command(int id, int code = 1) {
    SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, code), 0);
  }
  // The query box is a drop-down combo box, and its edit child is what takes the focus and the
  // selection.
  HWND QueryEdit() const { return GetWindow(g_app.Query, GW_CHILD); }
  // Mode is the Match mode box's index: 0 finds all words, 1 any word, 2 an exact match.
  void SetQuery(const char* text, int mode) {
    SetWindowTextA(g_app.Query, text);
    SendMessageA(g_app.MatchMode, CB_SETCURSEL, mode, 0);
  }
  std::string Selected() const { return edmTxtGet(g_app.Viewer, TRUE); }
  LRESULT Caret() const { return SendMessageA(g_app.Viewer, EDM_GETCARETPOS, 0, 0); }
};

TEST_F(MainCommands, CopyTakesTheSelectionOrTheWholeMessage) {
  ShowMessage("alpha beta\ngamma\n");
  SetFocus(g_app.Viewer);
  ASSERT_EQ(GetFocus(), g_app.Viewer);
  Command(IDM_COPY_ALL);
  EXPECT_EQ(edmClipboardGetText(), "alpha beta\r\ngamma\r\n");
  // Characters 6 to 10 of "alpha beta" are "beta", so a selection is copied in place of the whole
  // message.
  SendMessageA(g_app.Viewer, EDM_SETSEL, 6, 10);
  Command(IDM_COPY_ALL);
  EXPECT_EQ(edmClipboardGetText(), "beta");

  SetWindowTextA(g_app.Query, "hello world");
  SetFocus(QueryEdit());
  SendMessageA(QueryEdit(), EM_SETSEL, 0, 5);
  Command(IDM_COPY_ALL);
  EXPECT_EQ(edmClipboardGetText(), "hello");

  SetFocus(g_app.ForumList);  // neither: nothing happens
  Command(IDM_COPY);
  EXPECT_EQ(edmClipboardGetText(), "hello");
}

TEST_F(MainCommands, UndoAndRedoInTheQueryBox) {
  ShowMessage("text\n");
  SetFocus(QueryEdit());
  SendMessageA(QueryEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
  Command(IDM_REDO);  // nothing in the query box
  EXPECT_EQ(WindowText(g_app.Query), "abc");
  Command(IDM_UNDO);
  EXPECT_EQ(WindowText(g_app.Query), "");
}

TEST_F(MainCommands, UndoInTheViewer) {
  ShowMessage("text\n");
  SetFocus(g_app.Viewer);
  SendMessageA(g_app.Viewer, WM_CHAR, 'x', 0);
  ASSERT_EQ(edmTxtGet(g_app.Viewer, FALSE), "xtext\r\n");
  Command(IDM_UNDO);
  EXPECT_EQ(edmTxtGet(g_app.Viewer, FALSE), "text\r\n");
  Command(IDM_REDO);
  EXPECT_EQ(edmTxtGet(g_app.Viewer, FALSE), "xtext\r\n");
}

TEST_F(MainCommands, WordWrapOnAChangedTextAsksFirst) {
  ShowMessage("text\n");
  SetFocus(g_app.Viewer);
  SendMessageA(g_app.Viewer, WM_CHAR, 'x', 0);
  // The typed character sets the viewer's modify flag, and that flag is what makes the word-wrap
  // toggle ask before it reloads.
  ASSERT_NE(SendMessageA(g_app.Viewer, EDM_GETMODIFY, 0, 0), 0);
  {
    MessageBoxWatcher boxes(IDNO);
    Command(IDC_WORDWRAP);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].caption, "Text has been changed...");
    EXPECT_EQ(boxes.Seen()[0].text,
              "Note: Word wrap on/off is static, so the editor has to reload \r\n"
              "selected topic. All changes to current text will thereby be lost. \r\n\r\n"
              "Do you want to continue?");
  }
  // Answering No leaves the setting, the viewer's wrap, the check box and the typed x as they
  // were.
  EXPECT_EQ(g_app.Settings.WordWrap, 0);
  EXPECT_EQ(SendMessageA(g_app.Viewer, EDM_GETWORDWRAP, 0, 0), 0);
  EXPECT_EQ(SendMessageA(g_app.WordWrapBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(edmTxtGet(g_app.Viewer, FALSE), "xtext\r\n");
  {
    MessageBoxWatcher boxes(IDYES);
    Command(IDC_WORDWRAP);
    EXPECT_EQ(boxes.Seen().size(), 1u);
  }
  // Answering Yes toggles all three and reloads the topic, which also clears the modify flag, so
  // the next toggle has nothing to ask about.
  EXPECT_EQ(g_app.Settings.WordWrap, 1);
  EXPECT_NE(SendMessageA(g_app.Viewer, EDM_GETWORDWRAP, 0, 0), 0);
  EXPECT_EQ(SendMessageA(g_app.WordWrapBox, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(edmTxtGet(g_app.Viewer, FALSE), "text\r\n");  // reloaded, the edit discarded
  {
    MessageBoxWatcher boxes;
    Command(IDC_WORDWRAP);  // unchanged text: no question
    EXPECT_TRUE(boxes.Seen().empty());
  }
  EXPECT_EQ(g_app.Settings.WordWrap, 0);
}

TEST_F(MainCommands, GridLinesToggle) {
  ShowMessage("text\n");
  Command(IDM_GRIDLINES);
  EXPECT_EQ(g_app.Settings.GridLines, 1);
  EXPECT_NE(SendMessageA(g_app.Viewer, EDM_GETGRIDLINES, 0, 0), 0);
  Command(IDM_GRIDLINES);
  EXPECT_EQ(g_app.Settings.GridLines, 0);
  EXPECT_EQ(SendMessageA(g_app.Viewer, EDM_GETGRIDLINES, 0, 0), 0);
}

TEST_F(MainCommands, FindTakesTheEarliestWordAndWrapsAround) {
  ShowMessage("alpha beta gamma\nbeta alpha\n");
  // In the viewer text "alpha beta gamma\r\nbeta alpha\r\n", alpha runs from 0 to 5 and is the
  // earliest query word after caret 0; gamma runs from 11 to 16; the second line starts at 18, so
  // its alpha runs from 23 to 28. The caret lands at the end of each match.
  SetQuery("gamma alpha", 0);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "alpha");
  EXPECT_EQ(Caret(), 5);
  EXPECT_EQ(GetFocus(), g_app.Viewer);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "gamma");
  EXPECT_EQ(Caret(), 16);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "alpha");
  EXPECT_EQ(Caret(), 28);
  Command(IDC_FIND_IN_TEXT);  // nothing after the caret: from the top again
  EXPECT_EQ(Selected(), "alpha");
  EXPECT_EQ(Caret(), 5);
}

TEST_F(MainCommands, FindExactPhraseAndMisses) {
  ShowMessage("alpha beta gamma\nbeta alpha\n");
  // Exact match ignores case here: the upper-case phrase selects "beta alpha" on the second line.
  SetQuery("BETA ALPHA", 2);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "beta alpha");
  SetQuery(" gamma", 1);  // one word with a leading blank is searched with it
  // The caret goes back to the top, so the search does not start after the previous match.
  SendMessageA(g_app.Viewer, EDM_SETCARETPOS, 0, 0);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), " gamma");
  // A miss, and then a query of blanks only, move the focus to the query edit and select nothing.
  SetQuery("zebra yak", 0);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(GetFocus(), QueryEdit());
  SetQuery("   ", 0);
  SetFocus(g_app.Viewer);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(GetFocus(), QueryEdit());
}

TEST_F(MainCommands, FindWithAnEmptyViewerMovesTheFocus) {
  // Before a forum is opened the viewer is empty and the focus goes to the query. After the forum
  // is opened, with no topic shown, the focus goes to the topic list.
  WriteForum(2, {"x\n", "y\n"});
  ASSERT_TRUE(StartShown());
  SetQuery("x", 0);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(GetFocus(), QueryEdit());
  OpenForum(2);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(GetFocus(), g_app.TopicList);
}

TEST_F(MainCommands, EscapeInTheTopicListCloses) {
  ShowMessage("x\n");
  // Only the key-up of Escape is sent, and it alone ends the main window.
  SendMessageA(g_app.TopicList, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(main_));
}

}  // namespace
}  // namespace sorvane::testing
