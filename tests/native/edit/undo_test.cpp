// Undo and redo: records, steps, captions, and what the editing commands record.
#include <gtest/gtest.h>

#include "controls/edit/editor_commands.h"
#include "controls/edit/keyboard.h"
#include "controls/edit/line_store.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

// Each typed character is a separate undo record. Captions put two spaces after "Undo".
TEST(Undo, TypingThreeCharactersUndoesOneByOne) {
  Editor e;
  e.Type("abc");
  EXPECT_EQ(e.Text(), "abc");
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmUndoSteps(e.st), 3);
  for (const char* left : {"ab", "a", ""}) {
    EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Input text");
    edmUndo(e.st);
    EXPECT_EQ(e.Text(), left);
  }
  EXPECT_EQ(edmUndoCaption(e.st, true), "  Nothing to Undo");
  EXPECT_EQ(edmUndoCaption(e.st, false), "Redo  Input text");
  EXPECT_EQ(edmRedoSteps(e.st), 3);

  // Undo with nothing left beeps and raises the host's focus count by one.
  const int focus = e.host.focus;
  edmUndo(e.st);
  EXPECT_EQ(e.host.beeps, 1);
  EXPECT_EQ(e.host.focus, focus + 1);

  // Redo reapplies the records in order, and the caret follows the restored text.
  edmRedo(e.st);
  edmRedo(e.st);
  EXPECT_EQ(e.Text(), "ab");
  EXPECT_EQ(e.st.caretCol, 2);
}

TEST(Undo, TypingOverASelectionIsOneStep) {
  // Typing over a selection writes two records, the removal and the insert, yet they count as one
  // step and undo together back to the selection.
  Editor e("hello world");
  e.Select(0, 0, 5, 0);
  e.Type("J");
  EXPECT_EQ(e.Text(), "J world");
  EXPECT_EQ(e.st.undoCount, 2);
  EXPECT_EQ(edmUndoSteps(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Input and replace");

  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "hello world");
  EXPECT_EQ(e.st.selLength, 5);
  EXPECT_EQ(edmTxtGet(e.st, true), "hello");
  EXPECT_EQ(edmRedoSteps(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, false), "Redo  Input and replace");

  edmRedo(e.st);
  EXPECT_EQ(e.Text(), "J world");
  EXPECT_EQ(edmUndoSteps(e.st), 1);
}

// Typing after an undo drops the undone "b", so there is nothing to redo and record 1 now holds
// "x".
TEST(Undo, ANewChangeDropsTheRedoTail) {
  Editor e;
  e.Type("ab");
  edmUndo(e.st);
  e.Type("x");
  EXPECT_EQ(e.Text(), "ax");
  EXPECT_EQ(edmRedoSteps(e.st), 0);
  EXPECT_EQ(edmUndoCaption(e.st, false), "  Nothing to Redo");
  EXPECT_EQ(edmUndoRecordText(e.st, 1), "x");
  EXPECT_EQ(e.st.undoText, "ax");
}

// Typing at column 20 of an empty line first pads it with 20 spaces. Pad and character form one
// record whose padCaretCol is 20, so undo removes both and puts the caret back at 20.
TEST(Undo, PaddedTypingInFreeCaretModeIsOneRecord) {
  Editor e("\nnext");
  e.st.confineCaret = 0;
  e.Caret(20, 0);
  e.Type("x");
  EXPECT_EQ(e.Line(0), std::string(20, ' ') + "x");
  EXPECT_EQ(e.st.caretCol, 21);
  EXPECT_EQ(e.st.undoCount, 1);
  EXPECT_EQ(e.st.undoRecords[0].padCaretCol, 20);

  edmUndo(e.st);
  EXPECT_EQ(e.Line(0), "");
  EXPECT_EQ(e.st.caretCol, 20);
  EXPECT_EQ(e.st.caretLine, 0);
}

TEST(Undo, AJoinLosesTheLowerBookmarkForGood) {
  Editor e("zero\none\ntwo");
  edmSetBookmark(e.st, 0, true);
  edmSetBookmark(e.st, 1, true);
  e.Caret(0, 1);
  edmKeyDown(e.st, kKeyBack, 0);
  EXPECT_EQ(e.Text(), "zeroone\r\ntwo");
  EXPECT_TRUE(edmIsBookmark(e.st, 0));
  EXPECT_EQ(edmBookmarkCount(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Backspace");

  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "zero\r\none\r\ntwo");
  EXPECT_TRUE(edmIsBookmark(e.st, 0));
  EXPECT_FALSE(edmIsBookmark(e.st, 1));

  // Undoing a typed line break takes out the flag entry it added, not the line's own.
  edmSetBookmark(e.st, 2, true);
  e.Caret(4, 0);
  e.Type("\r");
  EXPECT_TRUE(edmIsBookmark(e.st, 3));
  edmUndo(e.st);
  EXPECT_TRUE(edmIsBookmark(e.st, 0));
  EXPECT_TRUE(edmIsBookmark(e.st, 2));
  EXPECT_EQ(e.st.lastLine, 2);
}

// Clearing the whole text is one Delete step and removes all bookmarks, and undo brings the text
// back.
TEST(Undo, ClearWholeTextIsOneDelete) {
  Editor e("a\nb\nc");
  edmSetBookmark(e.st, 1, true);
  edmClear(e.st, true, false);
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(edmBookmarkCount(e.st), 0);
  EXPECT_EQ(edmUndoSteps(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Delete");
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "a\r\nb\r\nc");

  // Read-only: nothing is deleted and the bookmarks stay.
  edmSetBookmark(e.st, 1, true);
  // In read-only mode the clear and the later undo leave both text and bookmark as they were.
  e.st.readOnly = 1;
  edmClear(e.st, true, true);
  EXPECT_EQ(e.Text(), "a\r\nb\r\nc");
  EXPECT_TRUE(edmIsBookmark(e.st, 1));
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "a\r\nb\r\nc");
}

TEST(Undo, CutPasteAndReplaceSelectionName) {
  Editor e("one two");
  e.Select(0, 0, 4, 0);
  edmCut(e.st);
  EXPECT_EQ(e.host.clipboard, "one ");
  EXPECT_EQ(e.Text(), "two");
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Cut");

  // Cut without a selection: clipboard unchanged, one empty step named "Cut".
  const int steps = edmUndoSteps(e.st);
  // A cut without a selection still adds one undo step named Cut.
  edmCut(e.st);
  EXPECT_EQ(e.host.clipboard, "one ");
  EXPECT_EQ(edmUndoSteps(e.st), steps + 1);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Cut");

  e.host.clipboard = "ONE\nTWO";
  e.Select(0, 0, 3, 0);
  edmPaste(e.st);
  EXPECT_EQ(e.Text(), "ONE\r\nTWO");
  EXPECT_EQ(e.st.caretLine, 1);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Paste");
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "two");

  // Without a selection, ReplaceSel records "Insert text"; with one it records "Replace".
  e.Caret(3, 0);
  edmReplaceSel(e.st, "!", false);
  EXPECT_EQ(e.Text(), "two!");
  EXPECT_EQ(e.st.caretCol, 4);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Insert text");
  e.Select(0, 0, 3, 0);
  edmReplaceSel(e.st, "2", false);
  EXPECT_EQ(e.Text(), "2!");
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Replace");
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "two!");
}

TEST(Undo, PastedLineEnds) {
  struct Case {
    std::string clip, text;
  };
  // A lone LF or CR becomes CR LF, but "a\r\nb\nc" keeps its LF. In "a\r\r\nb" the extra CR is
  // dropped, and a tab becomes four spaces.
  const Case cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb\nc", "a\r\nb\nc"},
      {"a\r\r\nb", "a\r\nb"},
      {"a\tb", "a    b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Editor e;
    e.host.clipboard = c.clip;
    edmPaste(e.st);
    EXPECT_EQ(e.Text(), c.text) << c.clip;
  }
  Editor one;
  one.host.clipboard = "x";
  edmPaste(one.st);
  EXPECT_EQ(one.st.caretCol, 1);

  // An over-long pasted line breaks at its last space before the limit.
  Editor wide;
  wide.host.clipboard = std::string(40000, 'a');
  wide.host.clipboard[30000] = ' ';
  edmPaste(wide.st);
  EXPECT_EQ(wide.st.lastLine, 1);
  EXPECT_EQ(wide.Line(0).size(), 30000u);
}

TEST(Undo, ActionNames) {
  // Codes 5 and 13 are both Paste, 18/19 both sort ascending and 20/21 both sort descending. Codes
  // 0, 28, 29 and those out of range give "". "&&" is returned as stored.
  const std::pair<int, const char*> names[] = {
      {0, ""}, {1, "Input text"}, {2, "New line"}, {3, "Tab"}, {4, "Input and replace"},
      {5, "Paste"}, {6, "Upper case"}, {7, "Capitalize words"}, {8, "Lower case"},
      {9, "Toggle case"}, {10, "Cut"}, {11, "Backspace"}, {12, "Delete"}, {13, "Paste"},
      {14, "Indent"}, {15, "Outdent"}, {16, "Rem out"}, {17, "Remove Rem out"},
      {18, "Sort ascending"}, {19, "Sort ascending"}, {20, "Sort descending"},
      {21, "Sort descending"}, {22, "Replace"}, {23, "Replace all"}, {24, "Drag && Drop text"},
      {25, "Insert text"}, {26, "Oem to Ansi"}, {27, "Ansi to Oem"}, {28, ""}, {29, ""},
      {30, "Nothing to Undo"}, {31, "Nothing to Redo"}, {-1, ""}, {99, ""},
  };
  for (const auto& [action, name] : names) EXPECT_EQ(edmActionName(action), name) << action;
}

// Read-only blocks both undo and redo: the first undo keeps "ab", and the redo after the writable
// undo keeps "a".
TEST(Undo, ReadOnlyEditorKeepsItsText) {
  Editor e;
  e.Type("ab");
  e.st.readOnly = 1;
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "ab");
  e.st.readOnly = 0;
  edmUndo(e.st);
  e.st.readOnly = 1;
  edmRedo(e.st);
  EXPECT_EQ(e.Text(), "a");
}

}  // namespace
}  // namespace sorvane
