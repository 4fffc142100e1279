// The editor's UTF-8 mode: caret stops, cells, word moves, deletion, typing, mouse columns,
// find, highlight and undo over text of several scripts, never splitting a character.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/find_replace.h"
#include "controls/edit/highlight.h"
#include "controls/edit/keyboard.h"
#include "controls/edit/mouse_select.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"
#include "editor_fixture.h"

namespace sorvane {
namespace {

// "e" + COMBINING ACUTE ACCENT, "a" + two marks.
const std::string kCombining = "e\xCC\x81" "a\xCC\x81\xCC\xA7" "b";
// A lone continuation byte and a truncated three-byte sequence, each one character.
const std::string kIllFormed = "a\x80" "b\xE4\xBD" "c";

struct Script {
  const char* name;
  std::string line;
  std::vector<int> stops;  // every caret stop from the start to the end, in bytes
  std::vector<int> cells;  // the cell of each stop
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {"latin", "d\xC3\xA9j\xC3\xA0", {0, 1, 3, 4, 6}, {0, 1, 2, 3, 4}},
      {"cyrillic", "\xD0\x96\xD0\xB8\xD0\xB2", {0, 2, 4, 6}, {0, 1, 2, 3}},
      {"greek", "\xCE\x91\xCE\xB8\xCE\xAE", {0, 2, 4, 6}, {0, 1, 2, 3}},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", {0, 3, 6}, {0, 2, 4}},
      {"emoji", "\xF0\x9F\x98\x80x", {0, 4, 5}, {0, 2, 3}},
      {"mixed", "a\xD0\xB6\xE4\xB8\xAD\xF0\x9F\x98\x80" "b", {0, 1, 3, 6, 10, 11}, {0, 1, 2, 4, 6, 7}},
      {"combining", kCombining, {0, 3, 8, 9}, {0, 1, 2, 3}},
      {"ill-formed", kIllFormed, {0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 4, 5}},
  };
  return scripts;
}

struct Utf8Editor : Editor {
  explicit Utf8Editor(const std::string& text) : Editor() {
    st.utf8Mode = 1;
    edmTxtSet(st, text);
  }
  void Key(int key, bool shift = false, bool ctrl = false) {
    host.shift = shift;
    host.ctrl = ctrl;
    edmKeyDown(st, key, 0);
    host.shift = host.ctrl = false;
  }
  void TypeChar(char32_t cp) { edmChar(st, static_cast<int32_t>(cp)); }
};

TEST(Utf8Mode, ArrowsStopAtEveryCharacterAndCountCells) {
  for (const Script& s : Scripts()) {
    Utf8Editor e(s.line);
    for (size_t i = 0; i < s.stops.size(); ++i) {
      EXPECT_EQ(e.st.caretCol, s.stops[i]) << s.name << " right " << i;
      EXPECT_EQ(edmCaretCell(e.st), s.cells[i]) << s.name << " cell " << i;
      // What the overwrite caret covers: the character's cells, one at the line's end.
      const int covered = i + 1 < s.cells.size() ? s.cells[i + 1] - s.cells[i] : 1;
      EXPECT_EQ(edmCaretCells(e.st), std::max(covered, 1)) << s.name << " cells " << i;
      e.Key(kKeyRight);
    }
    for (size_t i = s.stops.size(); i-- > 0;) {
      EXPECT_EQ(e.st.caretCol, s.stops[i]) << s.name << " left " << i;
      e.Key(kKeyLeft);
    }
    e.Key(kKeyEnd);
    EXPECT_EQ(e.st.caretCol, static_cast<int>(s.line.size())) << s.name;
    e.Key(kKeyHome);
    EXPECT_EQ(e.st.caretCol, 0) << s.name;
  }
}

TEST(Utf8Mode, StopsFromAnyByteAndCellsBack) {
  for (const Script& s : Scripts()) {
    const int n = static_cast<int>(s.line.size());
    for (int pos = 0; pos <= n; ++pos) {
      int snapped = 0;
      for (int stop : s.stops)
        if (stop <= pos) snapped = stop;
      EXPECT_EQ(utf8_line::SnapStop(s.line, pos), snapped) << s.name << " " << pos;
    }
    for (size_t i = 0; i < s.stops.size(); ++i)
      EXPECT_EQ(utf8_line::StopAtCell(s.line, s.cells[i]), s.stops[i]) << s.name << " " << i;
    // Past the end a free caret counts one byte and one cell per column.
    EXPECT_EQ(utf8_line::CellsBefore(s.line, n + 3), s.cells.back() + 3) << s.name;
    EXPECT_EQ(utf8_line::StopAtCell(s.line, s.cells.back() + 3), n + 3) << s.name;
  }
}

TEST(Utf8Mode, ShiftArrowsSelectWholeCharacters) {
  const Script& mixed = Scripts()[5];
  Utf8Editor e(mixed.line);
  e.Caret(1, 0);
  e.Key(kKeyRight, true);
  e.Key(kKeyRight, true);
  EXPECT_EQ(e.st.selStartCol, 1);
  EXPECT_EQ(e.st.selEndCol, 6);
  EXPECT_EQ(edmTxtGet(e.st, true), "\xD0\xB6\xE4\xB8\xAD");
  e.Key(kKeyLeft, true);
  EXPECT_EQ(edmTxtGet(e.st, true), "\xD0\xB6");
}

TEST(Utf8Mode, DeleteAndBackspaceTakeWholeCharactersAndUndoBringsThemBack) {
  for (const Script& s : Scripts()) {
    if (s.stops.size() < 3) continue;
    Utf8Editor e(s.line);
    e.Caret(s.stops[1], 0);
    e.Key(kKeyDelete);
    const std::string afterDelete =
        s.line.substr(0, static_cast<size_t>(s.stops[1])) + s.line.substr(static_cast<size_t>(s.stops[2]));
    EXPECT_EQ(e.Line(0), afterDelete) << s.name;
    e.Key(kKeyBack);
    EXPECT_EQ(e.Line(0), s.line.substr(static_cast<size_t>(s.stops[2]))) << s.name;
    EXPECT_EQ(e.st.caretCol, 0) << s.name;
    edmUndo(e.st);
    edmUndo(e.st);
    EXPECT_EQ(e.Line(0), s.line) << s.name;
  }
}

TEST(Utf8Mode, TypingInsertsWholeCharactersAndUndoRemovesThem) {
  Utf8Editor e("ab");
  e.Caret(1, 0);
  for (char32_t cp : {char32_t{0x436}, char32_t{0x4E2D}, char32_t{0x1F600}, char32_t{0xE9}})
    e.TypeChar(cp);
  EXPECT_EQ(e.Line(0), "a\xD0\xB6\xE4\xB8\xAD\xF0\x9F\x98\x80\xC3\xA9" "b");
  EXPECT_EQ(e.st.caretCol, 12);
  EXPECT_EQ(edmCaretCell(e.st), 7);
  while (edmUndoSteps(e.st) > 0) edmUndo(e.st);
  EXPECT_EQ(e.Line(0), "ab");
  // Overwriting replaces a whole character.
  Utf8Editor o("\xE4\xB8\xAD" "x");
  o.st.overwriteMode = -1;
  o.TypeChar('y');
  EXPECT_EQ(o.Line(0), "yx");
}

TEST(Utf8Mode, AnsiModeKeepsBytes) {
  Editor e("\xD0\xB6z");
  edmKeyDown(e.st, kKeyRight, 0);
  EXPECT_EQ(e.st.caretCol, 1);
  edmChar(e.st, 0x436);  // no such byte: nothing is typed
  EXPECT_EQ(e.Line(0), "\xD0\xB6z");
}

TEST(Utf8Mode, WordMovesOverScripts) {
  // "Привет, 世界 ok": words of Cyrillic, ideographs and Latin.
  const std::string line = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xE4\xB8\x96\xE7\x95\x8C ok";
  Utf8Editor e(line);
  std::vector<int> stops;
  for (int i = 0; i < 5; ++i) {
    e.Key(kKeyRight, false, true);
    stops.push_back(e.st.caretCol);
  }
  EXPECT_EQ(stops, (std::vector<int>{12, 13, 14, 20, 21}));
  e.Key(kKeyLeft, false, true);
  EXPECT_EQ(e.st.caretCol, 20);
  e.Key(kKeyLeft, false, true);
  EXPECT_EQ(e.st.caretCol, 14);
  e.Caret(5, 0);  // inside a Cyrillic letter: the caret goes to its start
  edmKeepCaretInside(e.st);
  EXPECT_EQ(e.st.caretCol, 4);
  // A double-click selects the word of any script under the caret.
  e.Caret(17, 0);
  edmSelectWord(e.st);
  EXPECT_EQ(edmTxtGet(e.st, true), "\xE4\xB8\x96\xE7\x95\x8C");
}

TEST(Utf8Mode, VerticalMovesKeepTheScreenColumn) {
  // Line 1's wide characters put cell 4 after two of them.
  Utf8Editor e("abcdef\n\xE4\xB8\xAD\xE6\x96\x87xy\nabcdef");
  e.Caret(4, 0);
  e.st.desiredCol = 4;
  e.Key(kKeyDown);
  EXPECT_EQ(e.st.caretCol, 6);
  EXPECT_EQ(edmCaretCell(e.st), 4);
  e.Key(kKeyDown);
  EXPECT_EQ(e.st.caretCol, 4);
  // From cell 3 the caret lands at the start of the wide character under it.
  e.Caret(3, 0);
  e.st.desiredCol = 3;
  e.Key(kKeyDown);
  EXPECT_EQ(e.st.caretCol, 3);
  EXPECT_EQ(edmCaretCell(e.st), 2);
}

TEST(Utf8Mode, MouseColumnRoundsByHalvesOfCells) {
  const Script& mixed = Scripts()[5];  // cells 0 a 1 ж 2 中 4 😀 6 b 7
  Utf8Editor e(mixed.line);
  e.st.textOriginX = 15;
  struct Case {
    double cell;
    int col;
  };
  const Case cases[] = {{0.4, 0}, {0.6, 1}, {2.9, 3}, {3.0, 6}, {3.9, 6}, {4.5, 6}, {5.2, 10},
                        {6.4, 10}, {6.6, 11}, {9.2, 11}};
  for (const Case& c : cases) {
    int col = -1, line = -1;
    edmPointToText(e.st, 15 + static_cast<int>(c.cell * 8), 5, col, line);
    EXPECT_EQ(col, c.col) << c.cell;
  }
}

TEST(Utf8Mode, FindFoldsCaseAcrossScripts) {
  struct Case {
    const char* name;
    std::string text, find;
    int begin, length;  // 1-based begin, 0: no match
  };
  const Case cases[] = {
      {"cyrillic", "x \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\xBC\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90", 3, 12},
      {"greek sigma", "\xCE\xBF\xCE\xB4\xCF\x8C\xCF\x82", "\xCE\x9F\xCE\x94\xCF\x8C\xCE\xA3", 1, 8},
      {"accents kept", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", 0, 0},
      {"latin", "Caf\xC3\x89 au lait", "caf\xC3\xA9", 1, 5},
      {"sharp s", "Stra\xE1\xBA\x9E" "e", "stra\xC3\x9F" "e", 1, 8},  // ẞ folds to ß: lengths differ
      {"cjk", "ab\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87", 6, 3},
      {"line break", "x\ny", "x^Py", 1, 4},
  };
  for (const Case& c : cases) {
    Utf8Editor e(c.text);
    EXPECT_EQ(edmTxtFind(e.st, c.find, false, false, false, false), c.begin) << c.name;
    if (c.begin > 0) EXPECT_EQ(e.st.selLength, c.length) << c.name;
  }
  // Whole words look at letters of any script; backward finds the last one before the caret.
  Utf8Editor e("\xD0\xB4\xD0\xBE\xD0\xBC \xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0 \xD0\x94\xD0\xBE\xD0\xBC");
  EXPECT_EQ(edmTxtFind(e.st, "\xD0\xB4\xD0\xBE\xD0\xBC", false, false, true, false), 1);
  EXPECT_EQ(edmTxtFind(e.st, "\xD0\xB4\xD0\xBE\xD0\xBC", false, false, true, false), 17);
  e.Caret(16, 0);
  EXPECT_EQ(edmTxtFind(e.st, "\xD0\xB4\xD0\xBE\xD0\xBC", true, false, false, false), 8);
  bool stop = false;
  EXPECT_EQ(edmTxtReplaceAll(e.st, "\xD0\x94\xD0\x9E\xD0\x9C", "x", false, true, stop), 2);
  EXPECT_EQ(e.Line(0), "x \xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0 x");
}

TEST(Utf8Mode, HighlightFoldsCaseAndKeepsTheModes) {
  // "Москва и МОСКВА, 北京"
  Utf8Editor e("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\xB8 "
               "\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90, \xE5\x8C\x97\xE4\xBA\xAC");
  const std::string moscow = "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
  EXPECT_EQ(edmSetHighlight(e.st, {moscow, "\xE5\x8C\x97\xE4\xBA\xAC"}, 0), 3);
  int32_t offset = 0, length = 0;
  ASSERT_TRUE(edmHighlightHit(e.st, 1, offset, length));
  EXPECT_EQ(offset, 16);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(edmSetHighlight(e.st, {moscow, "absent"}, 0), 0);  // all words: one is missing
  EXPECT_EQ(edmSetHighlight(e.st, {moscow, "absent"}, 1), 2);  // any word
  EXPECT_EQ(edmSetHighlight(e.st, {"\xD0\xB0 \xD0\xB8"}, 2), 1);  // a phrase
}

TEST(Utf8Mode, DragAndDropMovesWholeCharacters) {
  Utf8Editor e("\xE4\xB8\xAD" "ab \xD0\xB6");
  e.Select(0, 0, 3, 0);
  ASSERT_TRUE(edmDropSelection(e.st, 6, 0));
  EXPECT_EQ(e.Line(0), "ab \xE4\xB8\xAD\xD0\xB6");
  edmUndo(e.st);
  EXPECT_EQ(e.Line(0), "\xE4\xB8\xAD" "ab \xD0\xB6");
}

// Replaces every FROM in TEXT by TO.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(Utf8Mode, HardWrapCountsCells) {
  // A character of one cell wraps as a letter does, one of two cells as two letters.
  struct Case {
    std::string character, standIn;
  };
  const Case cases[] = {{"\xD0\xB6", "a"}, {"\xE4\xB8\xAD", "xx"}, {"e\xCC\x81", "e"}};
  const std::string pattern = "ccc cc c cccc ccccccc cc c\rcc ccc";
  for (const Case& c : cases) {
    const std::string utf8 = edmHardWrapUtf8(Replaced(pattern, "c", c.character), 5, true);
    const std::string ascii = edmHardWrap(Replaced(pattern, "c", c.standIn), 5, true);
    EXPECT_EQ(Replaced(utf8, c.character, c.standIn), ascii) << c.standIn;
  }
}

TEST(Utf8Mode, CaseCommandsLeaveOtherScriptsWhole) {
  Utf8Editor e("abc \xD0\xB6\xC3\xA9");
  e.Select(0, 0, 8, 0);
  edmConvertSelection(e.st, kActionUpperCase);
  EXPECT_EQ(e.Line(0), "ABC \xD0\xB6\xC3\xA9");
  e.Select(0, 0, 8, 0);
  edmConvertSelection(e.st, kActionOemToAnsi);
  EXPECT_EQ(e.Line(0), "ABC \xD0\xB6\xC3\xA9");
}

}  // namespace
}  // namespace sorvane
