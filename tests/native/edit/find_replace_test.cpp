// Find and replace: line-break marks, forward and backward search, whole words, and
// replace-all as one undo step.
#include <gtest/gtest.h>

#include "controls/edit/find_replace.h"
#include "controls/edit/line_store.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

// Passed as the last argument of edmTxtReplaceAll, the count-only flag, so the text is really
// changed.
constexpr bool kReplace = false;

TEST(FindReplace, ExpandBreaks) {
  struct Case {
    std::string text, expected;
  };
  // "^P" and "^p" become CR LF and "^^P" stands for a literal "^P"; in "^^^P" the first caret is
  // copied and "^^P" gives "^P", so no break appears, and a caret before anything else stays as
  // typed.
  const Case cases[] = {
      {"^P", "\r\n"},          {"^p", "\r\n"},         {"^^P", "^P"},
      {"^^P^P", "^P\r\n"},     {"a^Pb^pc", "a\r\nb\r\nc"}, {"^Pend", "\r\nend"},
      {"no marks ^", "no marks ^"}, {"^^^P", "^^P"},   {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(edmTxtExpandBreaks(c.text), c.expected) << c.text;
}

TEST(FindReplace, WholeWords) {
  struct Case {
    const char* text;
    int found;
  };
  // The result is the 1-based offset of the hit, 0 for none; '_' and '-' end a word here, so
  // "cat_x" gives 1 and "a cat" gives 3 for "cat" at index 2.
  const Case cases[] = {
      {"the cats", 0}, {"cats", 0}, {"xcat", 0}, {"cat", 1}, {"a cat", 3},
      {"cat_x", 1},    {"x-cat", 3}, {"cats cat", 6}, {"scat cat.", 6},
  };
  for (const Case& c : cases) {
    Editor e(c.text);
    EXPECT_EQ(edmTxtFind(e.st, "cat", false, false, true, false), c.found) << c.text;
  }
}

TEST(FindReplace, ForwardFindsConsecutiveOccurrences) {
  Editor e("one Two\ntwo TWO");
  // "Two" sits at column 4, so the result is 5; the hit is selected from 4 to 7 with the caret at
  // its end.
  EXPECT_EQ(edmTxtFind(e.st, "two", false, false, false, false), 5);
  EXPECT_EQ(e.st.selStartCol, 4);
  EXPECT_EQ(e.st.selEndCol, 7);
  EXPECT_EQ(e.st.caretCol, 7);
  EXPECT_EQ(e.st.selLength, 3);
  EXPECT_EQ(edmTxtFind(e.st, "two", false, false, false, false), 10);
  EXPECT_EQ(e.st.selStartLine, 1);
  EXPECT_EQ(e.st.selStartCol, 0);
  // With case matching, " TWO" after the selection holds no "two"; "TWO" at 9 + 4 gives 14.
  EXPECT_EQ(edmTxtFind(e.st, "two", false, true, false, false), 0);  // case matters now
  EXPECT_EQ(edmTxtFind(e.st, "TWO", false, true, false, false), 14);
  EXPECT_EQ(edmTxtFind(e.st, "two", false, false, false, false), 0);  // at the end
  EXPECT_EQ(e.st.caretCol, 7);  // left as it was

  EXPECT_EQ(edmTxtFind(e.st, "", false, false, false, false), 0);
  EXPECT_EQ(edmTxtFind(e.st, std::string(100, 'x'), false, false, false, false), 0);
}

// Searching backward starts before the caret: from column 8 the hits are at 6, 3 and 0, returned
// as 7, 4 and 1, then 0.
TEST(FindReplace, BackwardSkipsTheSelection) {
  Editor e("ab ab ab");
  e.Caret(0, 0);
  EXPECT_EQ(edmTxtFind(e.st, "ab", true, false, false, false), 0);
  e.Caret(8, 0);
  EXPECT_EQ(edmTxtFind(e.st, "ab", true, false, false, false), 7);
  EXPECT_EQ(e.st.caretCol, 8);
  EXPECT_EQ(edmTxtFind(e.st, "ab", true, false, false, false), 4);
  EXPECT_EQ(edmTxtFind(e.st, "ab", true, false, false, false), 1);
  EXPECT_EQ(edmTxtFind(e.st, "ab", true, false, false, false), 0);

  Editor words("cat cats cat");
  words.Caret(12, 0);
  // Backward with whole words skips "cats": from 12 the hits are "cat" at 9 and 0.
  EXPECT_EQ(edmTxtFind(words.st, "cat", true, false, true, false), 10);
  EXPECT_EQ(edmTxtFind(words.st, "cat", true, false, true, false), 1);
}

TEST(FindReplace, MatchAcrossALineBreak) {
  Editor e("xx ab\ncd yy\nzz");
  EXPECT_EQ(edmTxtFind(e.st, "ab^Pcd", false, true, false, false), 4);
  EXPECT_EQ(e.st.selStartCol, 3);
  EXPECT_EQ(e.st.selStartLine, 0);
  EXPECT_EQ(e.st.selEndCol, 2);
  EXPECT_EQ(e.st.selEndLine, 1);
  EXPECT_EQ(e.st.selLength, 6);
  EXPECT_EQ(edmTxtGet(e.st, true), "ab\r\ncd");
}

TEST(FindReplace, ScrollToMatch) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n";
  text += "needle";
  Editor e(text, 10);
  edmTxtFind(e.st, "line", false, false, false, true);
  EXPECT_EQ(e.st.topLine, 0);
  e.Caret(0, 50);
  edmTxtFind(e.st, "line", false, false, false, true);
  EXPECT_EQ(e.st.topLine, 49);
  EXPECT_EQ(edmTxtFind(e.st, "NEEDLE", false, false, false, true), 601);
  EXPECT_EQ(e.st.topLine, 91);
}

TEST(FindReplace, ReplaceAllIsOneStepAndRestoresTheCaret) {
  Editor e("a cat, a Cat\nand concat\nlast");
  edmSetBookmark(e.st, 1, true);
  e.Caret(3, 2);
  // Case is ignored, so "Cat" is replaced too; whole words keep "concat", and "^P" in the
  // replacement inserts a line break.
  EXPECT_EQ(edmTxtReplaceAll(e.st, "cat", "dog^P", false, true, kReplace), 2);
  EXPECT_EQ(e.Text(), "a dog\r\n, a dog\r\n\r\nand concat\r\nlast");
  EXPECT_TRUE(edmIsBookmark(e.st, 1));
  EXPECT_EQ(e.st.caretLine, 2);
  EXPECT_EQ(e.st.caretCol, 0);  // line 2 is empty now
  EXPECT_EQ(edmUndoSteps(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, true), "Undo  Replace all");

  // Undo keeps the caret where it stands, clamped to the restored text.
  e.Caret(5, 3);
  edmUndo(e.st);
  EXPECT_EQ(e.Text(), "a cat, a Cat\r\nand concat\r\nlast");
  EXPECT_EQ(e.st.caretLine, 2);
  EXPECT_EQ(e.st.caretCol, 4);
  EXPECT_EQ(e.st.selLength, 0);
  EXPECT_TRUE(edmIsBookmark(e.st, 1));
  EXPECT_EQ(edmBookmarkCount(e.st), 1);
  EXPECT_EQ(edmUndoCaption(e.st, false), "Redo  Replace all");

  edmRedo(e.st);
  EXPECT_EQ(e.Text(), "a dog\r\n, a dog\r\n\r\nand concat\r\nlast");
  EXPECT_TRUE(edmIsBookmark(e.st, 1));
}

TEST(FindReplace, ReplaceAllKeepsTheCaseOfTheRest) {
  Editor e("Foo foo FOO fOo");
  EXPECT_EQ(edmTxtReplaceAll(e.st, "foo", "x", false, false, kReplace), 4);
  EXPECT_EQ(e.Text(), "x x x x");
  Editor exact("Foo foo FOO");
  EXPECT_EQ(edmTxtReplaceAll(exact.st, "foo", "bar", true, false, kReplace), 1);
  EXPECT_EQ(exact.Text(), "Foo bar FOO");
  Editor overlap("aaaa");
  // Hits do not overlap: "aaaa" holds two "aa" from left to right.
  EXPECT_EQ(edmTxtReplaceAll(overlap.st, "aa", "b", true, false, kReplace), 2);
  EXPECT_EQ(overlap.Text(), "bb");
}

TEST(FindReplace, ReplaceAllThatChangesNothing) {
  const bool countOnly = true;
  Editor counted("ab ab");
  EXPECT_EQ(edmTxtReplaceAll(counted.st, "ab", "x", true, false, countOnly), 2);
  // Counting only returns the hits but leaves text and undo log as they were.
  EXPECT_EQ(counted.Text(), "ab ab");
  EXPECT_EQ(counted.st.undoCount, 0);

  Editor readOnly("ab ab");
  readOnly.st.readOnly = 1;
  EXPECT_EQ(edmTxtReplaceAll(readOnly.st, "ab", "x", true, false, kReplace), 0);
  EXPECT_EQ(edmTxtReplaceAll(readOnly.st, "ab", "x", true, false, countOnly), 2);
  EXPECT_EQ(readOnly.Text(), "ab ab");

  Editor whole("abab");
  // An empty replacement still reports both hits yet changes neither text nor undo log.
  EXPECT_EQ(edmTxtReplaceAll(whole.st, "ab", "", true, false, kReplace), 2);
  EXPECT_EQ(whole.Text(), "abab");
  EXPECT_EQ(whole.st.undoCount, 0);

  Editor none("abc");
  EXPECT_EQ(edmTxtReplaceAll(none.st, "x", "y", true, false, kReplace), 0);
  EXPECT_EQ(edmTxtReplaceAll(none.st, "", "y", true, false, kReplace), 0);
  EXPECT_EQ(edmTxtReplaceAll(none.st, "abcd", "y", true, false, kReplace), 0);
  EXPECT_EQ(none.st.undoCount, 0);
}

}  // namespace
}  // namespace sorvane
