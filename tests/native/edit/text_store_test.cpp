// The text store: line storage edits, offsets, reading and setting text, file conversions,
// hard wrap, word count and the case transforms.
#include <gtest/gtest.h>

#include <numeric>

#include "controls/edit/ansi_text.h"
#include "controls/edit/line_store.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

std::vector<std::string> LinesOf(const EdmState& st) {
  return std::vector<std::string>(st.lines.begin(), st.lines.begin() + st.lastLine + 1);
}

// Invariants after every edit: one vector entry per line; textLength equals the bytes of all lines
// plus two for each CR LF between them (lines "ab","cd" give 2 + 2 + 2 = 6); at least one flag
// entry per line.
void ExpectConsistent(const EdmState& st) {
  ASSERT_EQ(static_cast<int>(st.lines.size()), st.lastLine + 1);
  int sum = 0;
  for (const std::string& l : st.lines) sum += static_cast<int>(l.size());
  EXPECT_EQ(st.textLength, sum + 2 * st.lastLine);
  EXPECT_GE(st.lineFlags.size(), static_cast<size_t>(st.lastLine + 1));
}

using Lines = std::vector<std::string>;

TEST(LineStore, SpliceIntoALine) {
  struct Case {
    const char* line;
    int col;
    std::string text;
    Lines expected;
  };
  // The text before the column stays on the first piece and the rest of the line follows the last
  // piece. For example, "ab" spliced at 1 with "1\r\n2\r\n3" gives "a1","2","3b". An insert at
  // column 0 or at the end leaves an empty line on that side.
  const Case cases[] = {
      {"abcd", 2, "x", {"abxcd"}},
      {"abcd", 4, "x", {"abcdx"}},
      {"abcd", 0, "x", {"xabcd"}},
      {"abcd", 2, "\r\n", {"ab", "cd"}},
      {"abcd", 0, "\r\n", {"", "abcd"}},
      {"abcd", 4, "\r\n", {"abcd", ""}},
      {"ab", 1, "1\r\n2\r\n3", {"a1", "2", "3b"}},
      {"ab", 2, "1\r\n", {"ab1", ""}},
      {"", 0, "1\r\n2", {"1", "2"}},
      // A CR without LF is an ordinary byte of its line.
      {"ab", 1, "x\ry", {"ax\ryb"}},
      {"ab", 1, "\r\r\nz", {"a\r", "zb"}},
      // A column past the end is taken as the end.
      {"ab", 9, "x", {"abx"}},
  };
  for (const Case& c : cases) {
    EdmState st;
    edmTxtStoreLines(st, c.line);
    edmTxtSplice(st, c.col, 0, c.text);
    EXPECT_EQ(LinesOf(st), c.expected) << c.line << " @" << c.col;
    ExpectConsistent(st);
  }
}

TEST(LineStore, RemoveRange) {
  struct Case {
    std::string text;
    int sc, sl, ec, el;
    Lines expected;
  };
  // The selection fields give the range. The start line keeps its text before sc and is joined to
  // the end line's text from ec, so (1,0)-(1,2) over "abc","def","ghi" leaves "a" + "hi".
  const Case cases[] = {
      {"abc\r\ndef\r\nghi", 1, 0, 1, 2, {"ahi"}},
      {"abc\r\ndef\r\nghi", 3, 0, 0, 1, {"abcdef", "ghi"}},
      {"abcdef", 1, 0, 4, 0, {"aef"}},
      {"abc\r\ndef", 0, 0, 3, 1, {""}},
      // Columns past their line ends stop there; nothing outside the text is counted.
      {"abc\r\ndef", 9, 0, 9, 1, {"abc"}},
  };
  for (const Case& c : cases) {
    EdmState st;
    edmTxtStoreLines(st, c.text);
    st.selStartCol = c.sc, st.selStartLine = c.sl, st.selEndCol = c.ec, st.selEndLine = c.el;
    edmTxtRemoveRange(st);
    EXPECT_EQ(LinesOf(st), c.expected) << c.text;
    ExpectConsistent(st);
  }
  // 3 + 3 + 3 bytes plus two CR LFs gives 13; after the removal only "ahi" is left, so 3.
  EdmState st;
  edmTxtStoreLines(st, "abc\r\ndef\r\nghi");
  EXPECT_EQ(st.textLength, 13);
  st.selStartCol = 1, st.selEndCol = 1, st.selEndLine = 2;
  edmTxtRemoveRange(st);
  EXPECT_EQ(st.textLength, 3);
}

TEST(LineStore, StoreLinesSplitsOnlyAtCrLf) {
  struct Case {
    std::string text;
    Lines expected;
  };
  // A trailing CR LF produces an empty last line. A lone CR or LF stays inside its line, so
  // textLength always equals the input size.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"", {""}},
      {"a\rb\r\nc\n", {"a\rb", "c\n"}},
  };
  for (const Case& c : cases) {
    EdmState st;
    edmTxtStoreLines(st, c.text);
    EXPECT_EQ(LinesOf(st), c.expected);
    EXPECT_EQ(st.textLength, static_cast<int>(c.text.size()));
    ExpectConsistent(st);
  }
  EdmState st;
  edmTxtStoreLines(st, "a\r\nb\r\n");
  EXPECT_EQ(st.lastLine, 2);
  // With lastLine 2 the flag vector has 129 entries; in FollowTheirLines, lastLine 4 gives 131.
  EXPECT_EQ(st.lineFlags.size(), 2u + 127u);
}

TEST(LineStore, LineEntriesAreClampedAndOneLineStays) {
  EdmState st;
  edmTxtStoreLines(st, "a\r\nb\r\nc");
  // The count is cut to the lines that exist, and the one remaining line is never removed, so a
  // further removal at 0 leaves "a".
  edmLinesRemove(st, 1, 100);
  EXPECT_EQ(LinesOf(st), (Lines{"a"}));
  edmLinesRemove(st, 0, 5);
  EXPECT_EQ(LinesOf(st), (Lines{"a"}));
  edmLinesInsert(st, 99, 0);
  EXPECT_EQ(LinesOf(st), (Lines{"a", ""}));
  edmLineReplace(st, 7, "ignored");
  edmLineReplace(st, 1, "z");
  EXPECT_EQ(LinesOf(st), (Lines{"a", "z"}));
}

TEST(LineFlags, FollowTheirLines) {
  EdmState st;
  edmTxtStoreLines(st, "a\r\nb\r\nc");
  edmSetBookmark(st, 2, true);
  edmFlagsInsert(st, 1, 2);
  edmLinesInsert(st, 1, 2);
  EXPECT_TRUE(edmIsBookmark(st, 4));
  EXPECT_FALSE(edmIsBookmark(st, 2));
  EXPECT_EQ(st.lineFlags.size(), 5u + 126u);
  // The searches look strictly after or before the given line and return the found line plus one,
  // or 0 when there is none. After -1 the bookmark on 4 gives 5; nothing lies after 4, so 0.
  EXPECT_EQ(edmBookmarkAfter(st, -1), 5);
  EXPECT_EQ(edmBookmarkAfter(st, 4), 0);
  EXPECT_EQ(edmBookmarkBefore(st, st.lastLine + 1), 5);
  EXPECT_EQ(edmBookmarkBefore(st, 4), 0);

  edmFlagsRemove(st, 1, 2);
  edmLinesRemove(st, 1, 2);
  EXPECT_TRUE(edmIsBookmark(st, 2));
  EXPECT_EQ(edmBookmarkCount(st), 1);
  // Out-of-range lines are neither set nor read.
  edmSetBookmark(st, 50, true);
  edmSetBookmark(st, -1, true);
  EXPECT_FALSE(edmIsBookmark(st, 50));
  EXPECT_EQ(edmBookmarkCount(st), 1);
}

TEST(LineFlags, ReplyLinesAreBookmarked) {
  Editor one("## REPLY ##");
  edmBookmarkReplyLines(one.st);
  EXPECT_EQ(edmBookmarkCount(one.st), 0);

  Editor plain("subject\nbody\nmore");
  edmBookmarkReplyLines(plain.st);
  EXPECT_EQ(edmBookmarkCount(plain.st), 1);
  EXPECT_TRUE(edmIsBookmark(plain.st, 0));

  Editor replies("head\ntext\n---- ## REPLY ## ----\nx\n## reply ##\n## REPLY ##");
  edmBookmarkReplyLines(replies.st);
  for (int line : {0, 2, 5}) EXPECT_TRUE(edmIsBookmark(replies.st, line)) << line;
  EXPECT_FALSE(edmIsBookmark(replies.st, 4));
  EXPECT_EQ(edmBookmarkCount(replies.st), 3);
}

TEST(TextBuffer, OffsetsAndPositions) {
  Editor e("ab\ncd");
  EXPECT_EQ(edmOffsetOf(e.st, 0, 1), 4);
  struct Case {
    int offset, col, line;
  };
  const Case cases[] = {{4, 0, 1}, {3, 3, 0}, {2, 2, 0}, {0, 0, 0}, {6, 2, 1}, {999, 2, 1}, {-5, 0, 0}};
  for (const Case& c : cases) {
    int col = -1, line = -1;
    edmPositionOf(e.st, c.offset, col, line);
    EXPECT_EQ(col, c.col) << c.offset;
    EXPECT_EQ(line, c.line) << c.offset;
  }
  // On empty text the outputs keep the caller's values 7 and 9.
  Editor empty;
  int col = 7, line = 9;
  edmPositionOf(empty.st, 3, col, line);
  EXPECT_EQ(col, 7);
  EXPECT_EQ(line, 9);
}

TEST(TextBuffer, EmptyTextAndTrailingBreak) {
  Editor empty;
  EXPECT_EQ(empty.st.lastLine, 0);
  EXPECT_EQ(empty.st.textLength, 0);
  EXPECT_EQ(empty.Text(), "");

  Editor e("a\r\n");
  EXPECT_EQ(e.st.lastLine, 1);
  EXPECT_EQ(e.Line(1), "");
  EXPECT_EQ(e.Line(2), "");
  EXPECT_EQ(e.Line(-1), "");
}

TEST(TextBuffer, GetSelection) {
  Editor e("first\nsecond\nthird");
  // The copy carries CR LF between lines and its size matches selLength. The reversed selection
  // (4,1)-(1,1) yields the same text as the ordered one.
  e.Select(2, 0, 3, 2);
  EXPECT_EQ(edmTxtGet(e.st, true), "rst\r\nsecond\r\nthi");
  EXPECT_EQ(static_cast<int>(edmTxtGet(e.st, true).size()), e.st.selLength);
  e.Select(4, 1, 1, 1);
  EXPECT_EQ(edmTxtGet(e.st, true), "eco");
  EXPECT_EQ(e.Text(), "first\r\nsecond\r\nthird");

  // A free caret past the line end: the later end stops at the end of its line.
  e.st.confineCaret = 0;
  // Column 12 on "second" (6 bytes) is cut to 6 both for the copied text and for caretCol.
  e.Select(1, 0, 12, 1);
  EXPECT_EQ(edmTxtGet(e.st, true), "irst\r\nsecond");
  EXPECT_EQ(e.st.caretCol, 6);
}

TEST(TextBuffer, SetTextConverts) {
  Editor e;
  e.st.tabSize = 2;
  e.st.undoCount = 3;
  e.st.modified = 1;
  // The length 15 is passed so the string keeps its embedded NULs rather than ending at the first
  // one. LF, CR LF and a lone CR all become breaks, and tab and NUL bytes are rewritten as the
  // expected first line shows. Setting text resets modified, undoCount, readOnly and the caret.
  edmTxtSet(e.st, std::string("a\tb\0\0c\0d\ne\r\nf\rg", 15));
  EXPECT_EQ(LinesOf(e.st), (Lines{"a  b  cd", "e", "f", "g"}));
  EXPECT_EQ(e.st.modified, 0);
  EXPECT_EQ(e.st.undoCount, 0);
  EXPECT_EQ(e.st.readOnly, 0);
  EXPECT_EQ(e.st.caretLine, 0);

  // With word wrap on and 5 visible columns, the text is broken at spaces, and the control byte
  // before "x" becomes a space.
  e.st.wordWrap = 1;
  e.st.visibleCols = 5;
  edmTxtSet(e.st, "abc def ghi\n\x01x");
  EXPECT_EQ(LinesOf(e.st), (Lines{"abc", "def", "ghi", " x"}));
}

TEST(TextBuffer, LoadConvertsByFileName) {
  struct Case {
    const char* path;
    std::string bytes;
    Lines expected;
    int mode;
  };
  // The conversion is chosen by extension, in any letter case. .txt, .bas, .htm(l) and .dat split
  // on LF, CR and CR LF. .bas and .bi also split at byte 1A, but .bi keeps LF. .rc splits only at
  // CR LF. The separate literals stop the hex escape from taking the "b" in.
  const Case cases[] = {
      {"notes.txt", "a\nb\rc\r\nd", {"a", "b", "c", "d"}, kSyntaxPlain},
      {"C:\\src\\prog.bas", "a\x1a" "b\nc", {"a", "b", "c"}, kSyntaxBasic},
      {"x.INC", "a\tb", {"a    b"}, kSyntaxBasic},
      {"page.html", "a\nb", {"a", "b"}, kSyntaxHtml},
      {"page.htm", "a", {"a"}, kSyntaxHtml},
      {"decl.bi", "a\x1a" "b\nc", {"a", "b\nc"}, kSyntaxBasic},
      {"res.rc", "a\nb\r\nc", {"a\nb", "c"}, kSyntaxRc},
      {"res.RC", "a\rb", {"a\rb"}, kSyntaxRc},
      {"data.dat", "a\nb", {"a", "b"}, kSyntaxPlain},
  };
  for (const Case& c : cases) {
    Editor e;
    // The returned length equals the stored textLength.
    const int length = edmTxtLoad(e.st, c.path, c.bytes, false);
    EXPECT_EQ(LinesOf(e.st), c.expected) << c.path;
    EXPECT_EQ(e.st.syntaxMode, c.mode) << c.path;
    EXPECT_EQ(length, e.st.textLength) << c.path;
    EXPECT_EQ(e.st.fileName, c.path);
    ExpectConsistent(e.st);
  }
}

TEST(TextBuffer, LoadWithNulsBecomesReadOnly) {
  Editor e;
  // NUL bytes make the buffer read-only, and the result is 4 bytes ("A  B").
  EXPECT_EQ(edmTxtLoad(e.st, "bin.txt", std::string("A\0\0B\0", 5), false), 4);
  EXPECT_EQ(e.Text(), "A  B");
  EXPECT_EQ(e.st.readOnly, 1);

  Editor none("old text");
  // An empty path clears the old text, returns 0, and raises the host's focus count when the last
  // argument is true.
  EXPECT_EQ(edmTxtLoad(none.st, "", "ignored", true), 0);
  EXPECT_EQ(none.Text(), "");
  EXPECT_EQ(none.host.focus, 1);

  Editor longName;
  // A 400-byte path is stored as its first 259 bytes.
  edmTxtLoad(longName.st, std::string(400, 'p'), "x", false);
  EXPECT_EQ(longName.st.fileName.size(), 259u);
}

TEST(AnsiText, HardWrap) {
  struct Case {
    std::string text;
    int width;
    bool clean;
    std::string expected;
  };
  // Breaks are made by turning spaces into CR in place, which is why the output length always
  // equals the input length. A word longer than the width stays unbroken. With clean set, control
  // bytes other than tab become spaces.
  const Case cases[] = {
      {"abc def ghi", 5, false, "abc\rdef\rghi"},
      {std::string(20, 'w'), 5, false, std::string(20, 'w')},
      {"ab cd\r" + std::string(20, 'x'), 5, false, "ab cd\r" + std::string(20, 'x')},
      {"a\x01\tb\x1f", 50, true, "a \tb "},
      {"a\x01", 50, false, "a\x01"},
      {"one two three four", 9, false, "one two\rthree\rfour"},
  };
  for (const Case& c : cases) {
    const std::string out = edmHardWrap(c.text, c.width, c.clean);
    EXPECT_EQ(out, c.expected) << c.text;
    EXPECT_EQ(out.size(), c.text.size());
  }
}

TEST(AnsiText, CountWords) {
  struct Case {
    std::string text;
    int words;
  };
  // Apostrophe and hyphen join the parts of a word ("don't", "mother-in-law"). Numbers alone
  // ("123", "2") are not counted, while "a1b2" is one word. The rule for single letters varies by
  // case, as shown.
  const Case cases[] = {
      {"I saw a cat and 2 b", 5},
      {"", 0},
      {"don't mother-in-law", 2},
      {"'quoted' _x `y", 2},
      {"x y z", 1},
      {"\xE9 \xE0 \xFD", 3},
      {"caf\xE9 na\xEFve 123", 2},
      {"a1b2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(edmCountWords(c.text), c.words) << c.text;
}

// In UTF-8, characters Windows-1252 holds count as there; other scripts' letters make words,
// one alone included.
TEST(AnsiText, CountWordsUtf8) {
  // The decoder handles ill-formed bytes such as FF FE without counting them as a word.
  struct Case {
    std::string text;
    int words;
  };
  const Case cases[] = {
      {"I saw a cat and 2 b", 5},
      {"don\xE2\x80\x99t caf\xC3\xA9 na\xC3\xAFve 123 x y z", 4},  // ’ joins as 0x92 does
      {"\xD0\xBA\xD0\xBE\xD1\x82 \xD0\xB8 \xD1\x91\xD0\xB6", 3},          // кот и ёж
      {"\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82\xE4\xBF\xA1", 2},              // 中文。信
      {"\xFF\xFE ab", 1},                                              // ill-formed bytes
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(edmCountWordsUtf8(c.text), c.words) << c.text;
}

TEST(AnsiText, CaseTransformsOverTheLatinLetters) {
  // Every byte value is checked. The letters are a-z and C0-FE excluding D7 and F7 in
  // Windows-1252, and each case pair differs by 0x20. FF and DF fall in neither class, so all
  // three transforms leave them unchanged.
  for (int b = 0; b < 256; ++b) {
    std::string up(1, static_cast<char>(b)), low = up, tog = up;
    UpperCaseAnsi(up);
    LowerCaseAnsi(low);
    ToggleCaseAnsi(tog);
    const bool isLower = (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7);
    const bool isUpper = (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
    const int u = static_cast<unsigned char>(up[0]), l = static_cast<unsigned char>(low[0]),
              t = static_cast<unsigned char>(tog[0]);
    EXPECT_EQ(u, isLower ? b - 0x20 : b) << b;
    EXPECT_EQ(l, isUpper ? b + 0x20 : b) << b;
    EXPECT_EQ(t, isLower ? b - 0x20 : isUpper ? b + 0x20 : b) << b;
  }
}

TEST(AnsiText, Capitalize) {
  struct Case {
    std::string text, expected;
  };
  // Each word gets an upper-case first letter and lower-case rest. An apostrophe or hyphen does
  // not start a new word, but a digit or F7 before a letter does ("x2y" becomes "X2Y"). Unlike
  // UpperCaseAnsi, capitalising turns FF into DF.
  const Case cases[] = {
      {"HELLO wORLD", "Hello World"},
      {"o'NEIL-SMITH", "O'neil-smith"},
      {"end. next", "End. Next"},
      {"\xFF" "x \xC9TAT", "\xDF" "x \xC9tat"},
      {"a\xF7" "b", "A\xF7" "B"},
      {"x2y", "X2Y"},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    CapitalizeAnsi(s);
    EXPECT_EQ(s, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace sorvane
