// Typing: Tab and Shift+Tab, Enter with auto-indent, overwrite, Ctrl commands; block
// commands, case conversion, word and procedure selection.
#include <gtest/gtest.h>

#include "controls/edit/line_store.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

TEST(Typing, TabFillsToTheNextStop) {
  struct Case {
    int col, spaces, caretAfter;
  };
  // Stops are every 4 columns: from column 6, two spaces reach 8, and from column 4 a full four
  // are added. The caret lands on the stop.
  const Case cases[] = {{6, 2, 8}, {7, 1, 8}, {0, 4, 4}, {4, 4, 8}};
  for (const Case& c : cases) {
    Editor e(std::string(10, 'x'));
    e.Caret(c.col, 0);
    e.Type("\t");
    EXPECT_EQ(e.Line(0), std::string(static_cast<size_t>(c.col), 'x') +
                             std::string(static_cast<size_t>(c.spaces), ' ') +
                             std::string(static_cast<size_t>(10 - c.col), 'x'))
        << c.col;
    EXPECT_EQ(e.st.caretCol, c.caretAfter) << c.col;
    EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Tab");
  }
  // Tab on a selection within one line replaces the selected "bc" with a single space, recorded as
  // one undo step.
  Editor sel("abcdefgh");
  sel.Select(1, 0, 3, 0);
  sel.Type("\t");
  EXPECT_EQ(sel.Line(0), "a defgh");
  EXPECT_EQ(edmUndoSteps(sel.st), 1);
}

TEST(Typing, ShiftTabRemovesSpacesBeforeTheCaret) {
  struct Case {
    const char* line;
    int col;
    const char* expected;
  };
  // Spaces before the caret are removed back to the previous stop (6 to 4, 8 to 4). Nothing
  // changes when a non-space precedes the caret, or in the three-space case.
  const Case cases[] = {
      {"      x", 6, "    x"},
      {"        x", 8, "    x"},
      {"  ab    ", 4, "  ab    "},
      {"   x", 3, "   x"},
  };
  for (const Case& c : cases) {
    Editor e(c.line);
    e.Caret(c.col, 0);
    e.host.shift = true;
    e.Type("\t");
    EXPECT_EQ(e.Line(0), c.expected) << c.line << " @" << c.col;
  }
}

TEST(Typing, EnterIndents) {
  struct Case {
    const char* line;
    int autoIndent;
    int spaces;
  };
  // The new line copies the current indent, plus 4 after an opener: FOR, DO, WHILE, SELECT CASE,
  // ELSE, or IF ending in THEN, in any case and with trailing spaces. An IF with a statement after
  // THEN, an unindented FOR, or autoIndent 0 add nothing extra.
  const Case cases[] = {
      {"    FOR i = 1 TO 10", 1, 8}, {"FOR i = 1 TO 10", 1, 0}, {"    IF a THEN b", 1, 4},
      {"    IF a THEN", 1, 8},       {"    DO", 1, 8},          {"    DO WHILE x", 1, 8},
      {"    while", 1, 8},           {"    select case x  ", 1, 8}, {"    ELSE", 1, 8},
      {"    x = 1", 1, 4},           {"    FOR i = 1 TO 10", 0, 0},
  };
  for (const Case& c : cases) {
    Editor e(c.line);
    e.st.autoIndent = c.autoIndent;
    e.Caret(edmLineLength(e.st, 0), 0);
    e.Type("\r");
    EXPECT_EQ(e.st.lastLine, 1) << c.line;
    EXPECT_EQ(e.Line(1), std::string(static_cast<size_t>(c.spaces), ' ')) << c.line;
    EXPECT_EQ(e.st.caretLine, 1);
    EXPECT_EQ(e.st.caretCol, c.spaces) << c.line;
    EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  New line");
  }
  // The indent never exceeds the caret column.
  Editor mid("      abc");
  mid.Caret(2, 0);
  mid.Type("\r");
  EXPECT_EQ(mid.Line(0), "  ");
  EXPECT_EQ(mid.Line(1), "      abc");
}

TEST(Typing, OverwriteReplacesOneCharacterPerStep) {
  // overwriteMode -1 turns on overwrite. Each character replaces one byte, or appends past the
  // end, as its own undo step. Undoing W then Z brings back "aXYd".
  Editor e("abcd");
  e.st.overwriteMode = -1;
  e.Caret(1, 0);
  e.Type("XYZW");
  EXPECT_EQ(e.Line(0), "aXYZW");
  EXPECT_EQ(edmUndoSteps(e.st), 4);
  edmUndo(e.st);
  edmUndo(e.st);
  EXPECT_EQ(e.Line(0), "aXYd");
}

TEST(Typing, ReadOnlyAndEscape) {
  // Read-only blocks the text, tab and Enter, but Escape still reaches the host.
  Editor e("text");
  e.st.readOnly = 1;
  e.Type("x\t\r");
  EXPECT_EQ(e.Text(), "text");
  e.Type("\x1b");
  EXPECT_EQ(e.host.escapes, 1);
}

TEST(Typing, CtrlCommandsOnlyWithShortcutKeys) {
  Editor e("hello world");
  e.Select(0, 0, 5, 0);
  // Without shortcutKeys, Ctrl+M (13) acts as Enter and replaces the selection with a break.
  e.TypeCtrl(13);  // without shortcut keys Ctrl+M is an Enter
  EXPECT_EQ(e.st.lastLine, 1);

  Editor s("hello world");
  // With shortcutKeys the control codes act as commands: 13 capitalise, 21 upper, 20 toggle case,
  // 26 undo, 25 redo, 1 select all, 3 copy, 7 toggle grid, 24 cut and 22 paste; 127 changes no
  // text.
  s.st.shortcutKeys = 1;
  s.Select(0, 0, 11, 0);
  s.TypeCtrl(13);
  EXPECT_EQ(s.Text(), "Hello World");
  EXPECT_EQ(edmUndoCaption(s.st, true), "Undo  Capitalize words");
  s.Select(0, 0, 5, 0);
  s.TypeCtrl(21);
  EXPECT_EQ(s.Text(), "HELLO World");
  s.Select(0, 0, 11, 0);
  s.TypeCtrl(20);
  EXPECT_EQ(s.Text(), "hello wORLD");
  s.TypeCtrl(26);
  EXPECT_EQ(s.Text(), "HELLO World");
  s.TypeCtrl(25);
  EXPECT_EQ(s.Text(), "hello wORLD");
  s.TypeCtrl(1);
  EXPECT_EQ(s.st.selLength, 11);
  s.TypeCtrl(3);
  EXPECT_EQ(s.host.clipboard, "hello wORLD");
  const int grid = s.st.gridLines;
  s.TypeCtrl(7);
  EXPECT_NE(s.st.gridLines, grid);
  s.TypeCtrl(127);
  EXPECT_EQ(s.Text(), "hello wORLD");
  s.TypeCtrl(24);
  EXPECT_EQ(s.Text(), "");
  s.TypeCtrl(22);
  EXPECT_EQ(s.Text(), "hello wORLD");
}

// kind is passed before command in edmBlockCommand; for sorts, kind holds the order.
struct BlockCase {
  const char* name;
  std::string text;
  int command, kind;
  std::string expected;
};

TEST(BlockCommands, RewriteWholeLines) {
  // Empty lines are skipped by comment-out and indent. Uncomment drops the first quote after
  // leading spaces. Outdent removes the amounts shown; when one line has no leading space, nothing
  // changes and no undo record is written. Sorting compares bytes, so "A" sorts before "a" and the
  // empty line sorts first.
  const BlockCase cases[] = {
      {"comment", "a\n\nb", kBlockCommentOut, 0, "'a\r\n\r\n'b"},
      {"uncomment", "  'a\nb\n'c", kBlockUncomment, 0, "  a\r\nb\r\nc"},
      {"indent", "a\n\nb", kBlockIndent, 0, "    a\r\n\r\n    b"},
      {"outdent few", "    a\n  b", kBlockOutdent, 0, "   a\r\n b"},
      {"outdent tab", "      a\n    b", kBlockOutdent, 0, "  a\r\nb"},
      {"outdent refused", "    a\nb", kBlockOutdent, 0, "    a\r\nb"},
      {"sort bytes", "b\nA\na", kBlockSort, kSortAscending, "A\r\na\r\nb"},
      {"sort prefix", "ab\na\n", kBlockSort, kSortAscending, "\r\na\r\nab"},
      {"sort descending", "ab\na\n", kBlockSort, kSortDescending, "ab\r\na\r\n"},
      {"sort no case", "\xE9\nz\nZ", kBlockSort, kSortAscendingNoCase, "z\r\nZ\r\n\xE9"},
      {"sort no case desc", "b\nA\nc", kBlockSort, kSortDescendingNoCase, "c\r\nb\r\nA"},
  };
  for (const BlockCase& c : cases) {
    Editor e(c.text);
    e.Select(0, 0, 1, e.st.lastLine);
    edmBlockCommand(e.st, c.kind, c.command);
    std::string text = e.Text();
    if (std::string(c.name) == "sort no case") {
      // z and Z compare equal; their order is open.
      EXPECT_EQ(text.substr(text.size() - 1), "\xE9") << c.name;
    } else {
      EXPECT_EQ(text, c.expected) << c.name;
    }
    if (std::string(c.name) != "outdent refused") {
      EXPECT_EQ(edmUndoSteps(e.st), 1) << c.name;
      edmUndo(e.st);
      // Building an Editor from the input gives the text in its stored CR LF form for the
      // comparison.
      EXPECT_EQ(e.Text(), Editor(c.text).Text()) << c.name;
    } else {
      EXPECT_EQ(e.st.undoCount, 0);
    }
  }
}

// The selection stays on the changed lines and shifts by the inserted quote: start 1 becomes 2 and
// end 2 becomes 3.
TEST(BlockCommands, KeepTheSelectionOverTheChangedLines) {
  Editor e("one\ntwo\nthree");
  e.Select(1, 0, 2, 1);
  edmBlockCommand(e.st, 0, kBlockCommentOut);
  EXPECT_EQ(e.Text(), "'one\r\n'two\r\nthree");
  EXPECT_EQ(e.st.selStartCol, 2);
  EXPECT_EQ(e.st.selEndCol, 3);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Rem out");

  // Tab on a selection over several lines indents; Shift+Tab outdents.
  e.Type("\t");
  // Tab on a selection spanning several lines indents each line by 4 instead of replacing the
  // selection.
  EXPECT_EQ(e.Text(), "    'one\r\n    'two\r\nthree");
  e.host.shift = true;
  e.Type("\t");
  EXPECT_EQ(e.Text(), "'one\r\n'two\r\nthree");

  // Indenting only an empty line changes nothing, and the unknown command 9 also leaves no undo
  // record.
  Editor empty("a\n\nb");
  empty.Select(0, 1, 0, 1);
  edmBlockCommand(empty.st, 0, kBlockIndent);
  EXPECT_EQ(empty.st.undoCount, 0);
  edmBlockCommand(empty.st, 0, 9);
  EXPECT_EQ(empty.st.undoCount, 0);
}

TEST(BlockCommands, ConvertSelection) {
  Editor e("abc \xE9t\xE9");
  e.Select(0, 0, 7, 0);
  edmConvertSelection(e.st, kActionUpperCase);
  EXPECT_EQ(e.Text(), "ABC \xC9T\xC9");
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Upper case");
  EXPECT_EQ(edmUndoSteps(e.st), 1);
  e.Select(0, 0, 7, 0);
  edmConvertSelection(e.st, kActionLowerCase);
  EXPECT_EQ(e.Text(), "abc \xE9t\xE9");
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "ABC \xC9T\xC9");
  EXPECT_EQ(edmTxtGet(e.st, true), "ABC \xC9T\xC9");
  e.Caret(0, 0);
  edmConvertSelection(e.st, kActionToggleCase);
  EXPECT_EQ(e.Text(), "ABC \xC9T\xC9");
}

TEST(Selection, SelectWord) {
  struct Case {
    const char* line;
    int col;
    const char* word;
  };
  // "$" belongs to a word, and a caret anywhere in the word or right after it selects the whole
  // word. Dashes, quotes and parentheses end a word. The caret ends on the selection end.
  const Case cases[] = {
      {"x = total$ + 1", 6, "total$"},
      {"x = total$ + 1", 9, "total$"},
      {"one--two", 6, "two"},
      {"one--two", 1, "one"},
      {"say 'quoted", 6, "quoted"},
      {"a(b)", 2, "b"},
      {"end", 3, "end"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    Editor e(c.line);
    e.Caret(c.col, 0);
    edmSelectWord(e.st);
    EXPECT_EQ(edmTxtGet(e.st, true), c.word) << c.line << " @" << c.col;
    EXPECT_EQ(e.st.caretCol, e.st.selEndCol);
  }
}

TEST(Selection, SelectProcedure) {
  std::string text = "' head\n";                                 // 0
  for (int i = 0; i < 6; ++i) text += "x\n";                      // 1..6
  text += "SUB Foo\n  a = 1\n\n  b = 2\nEND SUB\nafter\n";         // 7..12
  text += "FUNCTION Bar\n  Bar = 1\nEND FUNCTION";                // 13..15
  Editor e(text, 10);
  e.Caret(3, 9);
  edmSelectProcedure(e.st);
  EXPECT_EQ(e.st.selStartLine, 7);
  EXPECT_EQ(e.st.selStartCol, 0);
  EXPECT_EQ(e.st.selEndLine, 12);
  EXPECT_EQ(e.st.selEndCol, 0);
  EXPECT_EQ(e.st.caretLine, 7);
  EXPECT_EQ(e.st.topLine, 4);

  // The last procedure ends with the text, so the selection ends at column 12, the end of "END
  // FUNCTION".
  e.Caret(0, 14);  // the assignment to Bar is no start
  edmSelectProcedure(e.st);
  EXPECT_EQ(e.st.selStartLine, 13);
  EXPECT_EQ(e.st.selEndLine, 15);
  EXPECT_EQ(e.st.selEndCol, 12);

  e.Caret(0, 12);  // after END SUB: the line alone
  edmSelectProcedure(e.st);
  EXPECT_EQ(e.st.selStartLine, 12);
  EXPECT_EQ(e.st.selEndLine, 13);
  EXPECT_EQ(e.st.caretLine, 13);
  // The single line is selected from its start to the start of the next line, so the copy includes
  // its break.
  EXPECT_EQ(edmTxtGet(e.st, true), "after\r\n");

  e.Caret(0, 3);  // line 0 reached without a start
  edmSelectProcedure(e.st);
  EXPECT_EQ(edmTxtGet(e.st, true), "x\r\n");
}

}  // namespace
}  // namespace sorvane
