// Typing, block commands, case conversion, word and procedure selection.
#include "controls/edit/typing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/unicode_text.h"
#include "base/utf8.h"
#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

bool StartsWith(const std::string& s, const char* head) {
  return s.compare(0, std::char_traits<char>::length(head), head) == 0;
}
bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

size_t LeadingSpaces(const std::string& s) {
  const size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? s.size() : p;
}

// The line without spaces at either end, in upper case.
std::string TrimmedUpper(const std::string& s, bool bothEnds) {
  const size_t from = LeadingSpaces(s);
  size_t to = s.size();
  if (bothEnds)
    while (to > from && s[to - 1] == ' ') --to;
  std::string t = s.substr(from, to - from);
  UpperCaseAnsi(t);
  return t;
}

// Expects TrimmedUpper output. An IF counts only when the line ends in THEN, so a one-line IF adds
// no indentation; any line starting with ELSE counts, ELSEIF included.
bool OpensBlock(const std::string& t) {
  return (EndsWith(t, " THEN") && StartsWith(t, "IF ")) || StartsWith(t, "SELECT ") ||
         StartsWith(t, "ELSE") || StartsWith(t, "CASE ") || StartsWith(t, "FOR ") ||
         StartsWith(t, "DO ") || StartsWith(t, "WHILE ") || t == "DO" || t == "WHILE";
}

// At least 1, so the modulo in TypeTab never divides by zero.
int32_t TabWidth(const EdmState& st) { return std::max(st.tabSize, 1); }

const std::string& CaretLineText(const EdmState& st) {
  return st.lines[static_cast<size_t>(std::clamp(st.caretLine, 0, st.lastLine))];
}

void InsertAtCaret(EdmState& st, const std::string& text, int32_t action) {
  edmTxtInsert(st, text, st.caretCol, st.caretLine, true, true, action);
}

// A selection spanning lines becomes a block indent or, with Shift, an outdent; otherwise Tab
// inserts spaces up to the next tab stop of the caret's cell and Shift+Tab deletes spaces back to
// the previous one.
void TypeTab(EdmState& st) {
  const bool shift = st.host->ShiftHeld();
  const int32_t ts = TabWidth(st);
  if (st.selLength > 0 && st.selStartLine != st.selEndLine) {
    edmBlockCommand(st, kSortAscending, shift ? kBlockOutdent : kBlockIndent);
    return;
  }
  // Example: tab size 4, caret cell 6: 4 - 6 % 4 = 2 spaces; at cell 8 a full 4.
  const int32_t n = ts - edmCaretCell(st) % ts;
  if (st.selLength > 0) {
    // The clear and the insert become one undo step.
    const int32_t before = st.undoCount;
    edmClear(st, false, false);
    InsertAtCaret(st, std::string(static_cast<size_t>(n), ' '), kActionTab);
    if (n == 1) st.caretCol += 1;
    edmUndoGroup(st, before);
  } else if (!shift) {
    st.autoCaseWriteBack = 1;
    InsertAtCaret(st, std::string(static_cast<size_t>(n), ' '), kActionTab);
    if (n == 1) st.caretCol += 1;
  } else if (st.caretCol >= ts) {
    // K is the distance back to the previous tab stop: tab size 4 with caret 6 gives 2, caret 8
    // gives 4. Nothing happens before the first tab stop.
    const int32_t k = st.caretCol % ts != 0 ? st.caretCol % ts : ts;
    const std::string& line = CaretLineText(st);
    const int32_t from = st.caretCol - k;
    if (st.caretCol <= static_cast<int32_t>(line.size()) &&
        line.find_first_not_of(' ', static_cast<size_t>(from)) >= static_cast<size_t>(st.caretCol)) {
      st.selStartCol = from;
      st.selStartLine = st.selEndLine = st.caretLine;
      st.selEndCol = st.caretCol;
      st.selLength = k;
      edmClear(st, false, false);
    }
  }
}

// Only a line with leading spaces passes indentation on: they are copied, capped at the caret
// column so a break inside the indent adds no more, plus a tab width when the whole line opens a
// block. Example: '    IF a THEN', caret at its end, tab 4: 8 spaces.
void TypeEnter(EdmState& st) {
  const std::string& line = CaretLineText(st);
  int32_t indent = static_cast<int32_t>(LeadingSpaces(line));
  std::string text = "\r\n";
  if (indent > 0 && st.caretCol > 0 && st.autoIndent) {
    indent = std::min(indent, st.caretCol);
    if (OpensBlock(TrimmedUpper(line, true))) indent += std::max(st.tabSize, 0);
    text.append(static_cast<size_t>(indent), ' ');
  }
  // The flag stays set only for this edmChar call, which clears it at its end.
  st.autoCaseWriteBack = 1;
  InsertAtCaret(st, text, kActionNewLine);
  edmEnsureVisible(st);
}

// Space, ' through /, : through > and [ through ^.
bool FinishesKeyword(int32_t code) {
  return code == 32 || (code >= 39 && code <= 47) || (code >= 58 && code <= 62) ||
         (code >= 91 && code <= 94);
}

// CODE is a byte in ANSI mode, a character in UTF-8 mode.
void TypeCharacter(EdmState& st, int32_t code) {
  std::string ch;
  if (edmIsUtf8(st)) AppendUtf8(static_cast<char32_t>(code), ch);
  else ch.assign(1, static_cast<char>(code));
  const int32_t before = st.undoCount;
  // Re-read after clearing a selection, since the character takes the selection's place.
  int32_t at = st.caretCol;  // where the character goes
  if (st.selLength > 0) {
    edmClear(st, false, false);
    at = st.caretCol;
    InsertAtCaret(st, ch, kActionInputReplace);
    edmUndoGroup(st, before);
  } else if (st.overwriteMode) {
    const int32_t len = edmLineLength(st, st.caretLine);
    if (st.caretCol > len && !st.confineCaret) {
      InsertAtCaret(st, ch, kActionInputText);
    } else if (st.caretCol < len) {
      edmTxtDelete(st, kDeleteForward, true, kActionDelete);
      InsertAtCaret(st, ch, kActionInputReplace);
      edmUndoGroup(st, before);
    } else {
      InsertAtCaret(st, ch, kActionInputReplace);
    }
  } else {
    InsertAtCaret(st, ch, kActionInputText);
  }
  // The caret lands just after the inserted bytes, several for a UTF-8 character, wherever the
  // insert left it.
  st.caretCol = at + static_cast<int32_t>(ch.size());
  edmDeselect(st, false);
  if (FinishesKeyword(code)) st.autoCaseWriteBack = 1;
}

// Ctrl+letter commands; false when the code is not one of them.
bool RunShortcut(EdmState& st, int32_t code) {
  switch (code) {
    case 1:
      edmSetSel(st, 0, -1);
      edmRefresh(st, true);
      return true;
    case 3: edmCopy(st, true); return true;
    case 7:
      st.gridLines = st.gridLines ? 0 : 1;
      edmRefresh(st, true);
      return true;
    case 8:
      st.syntaxColoring = st.syntaxColoring ? 0 : 1;
      edmRefresh(st, true);
      return true;
    case 12: edmConvertSelection(st, kActionLowerCase); return true;
    case 13: edmConvertSelection(st, kActionCapitalize); return true;
    case 20: edmConvertSelection(st, kActionToggleCase); return true;
    case 21: edmConvertSelection(st, kActionUpperCase); return true;
    case 22: edmPaste(st); return true;
    case 24:
      edmCut(st);
      edmRefresh(st, true);
      return true;
    case 25:
      edmRedo(st);
      edmRefresh(st, true);
      return true;
    case 26:
      edmUndo(st);
      edmRefresh(st, true);
      return true;
    case 127: return true;
    default: return false;
  }
}

// Compares unsigned bytes, so bytes from 0x80 sort after ASCII; IGNORECASE folds only a to z; a
// prefix sorts first.
bool LessBytes(const std::string& a, const std::string& b, bool ignoreCase) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (ignoreCase) {
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
    }
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

// Order: Ctrl shortcuts, Escape, the filter of typeable codes, then Tab, Enter or a character,
// then the caret is clamped, scrolled into view and repainted. A Ctrl code that is no shortcut
// falls through, so 9 still reaches TypeTab.
void edmChar(EdmState& st, int32_t code) {
  st.paintHint = kPaintAll;
  edmKeepCaretInside(st);
  const bool ctrl = st.host->CtrlHeld();
  if (ctrl && st.shortcutKeys) {
    if (RunShortcut(st, code)) return;
  } else if (ctrl && code == 127) {
    return;
  }
  if (code == 27) {
    st.host->NotifyEscape();
    return;
  }
  // ANSI mode takes one byte, UTF-8 mode any code point.
  const int32_t highest = edmIsUtf8(st) ? 0x10FFFF : 255;
  const bool typed = code == 9 || code == 13 || (code >= 32 && code <= highest);
  if (!typed || st.readOnly == 1) return;
  if (code == 9) TypeTab(st);
  else if (code == 13) TypeEnter(st);
  else TypeCharacter(st, code);

  // Tab keeps its selection, since the block commands restore it.
  if (st.selLength > 0 && code != 9) edmDeselect(st, false);
  st.caretLine = std::clamp(st.caretLine, 0, st.lastLine);
  st.caretCol = std::max(st.caretCol, 0);
  if (st.confineCaret) {
    st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
    // desiredCol follows the clamped caret so vertical moves start from where it now stands.
    st.desiredCol = edmCaretCell(st);
  }
  edmEnsureVisible(st);
  edmRefresh(st, true);
  st.autoCaseWriteBack = 0;
}

// Extends the selection to whole lines, rewrites a copy of those lines, replaces them through one
// clear and insert grouped into a single undo step, then restores caret and selection moved by the
// command's column change.
void edmBlockCommand(EdmState& st, int32_t sortKind, int32_t command) {
  if (st.readOnly == 1 || st.textLength == 0) return;
  if (command < kBlockCommentOut || command > kBlockSort) return;
  if (command == kBlockSort && (sortKind < kSortAscending || sortKind > kSortDescendingNoCase))
    return;

  int32_t caretCol = st.caretCol;
  const int32_t caretLine = st.caretLine;
  int32_t top = st.selStartLine, bottom = st.selEndLine;
  int32_t colTop = st.selStartCol, colBottom = st.selEndCol;
  // The selection may run end before start; the command works on it top first, and restore leaves
  // it in that order.
  if (top > bottom || (top == bottom && colTop > colBottom)) {
    std::swap(top, bottom);
    std::swap(colTop, colBottom);
  }
  top = std::clamp(top, 0, st.lastLine);
  bottom = std::clamp(bottom, 0, st.lastLine);

  auto restore = [&]() {
    st.caretCol = caretCol;
    st.caretLine = caretLine;
    st.selStartCol = colTop;
    st.selStartLine = top;
    st.selEndCol = colBottom;
    st.selEndLine = bottom;
    if (st.confineCaret) {
      st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
      st.selStartCol = std::min(st.selStartCol, edmLineLength(st, top));
      st.selEndCol = std::min(st.selEndCol, edmLineLength(st, bottom));
    }
    edmUpdateSelLength(st);
    edmRefresh(st, true);
  };

  st.selStartCol = 0;
  st.selStartLine = top;
  st.selEndCol = edmLineLength(st, bottom);
  st.selEndLine = bottom;
  edmUpdateSelLength(st);
  st.paintHint = kPaintAll;
  // Zero after the extension means the lines hold no text, so nothing changes.
  if (st.selLength == 0) {
    restore();
    return;
  }

  std::vector<std::string> lines(st.lines.begin() + top, st.lines.begin() + bottom + 1);
  const int32_t tabSize = std::max(st.tabSize, 0);
  int32_t shift = 0;
  int32_t action = kActionNone;
  switch (command) {
    case kBlockCommentOut:
      for (std::string& s : lines)
        if (!s.empty()) s.insert(0, 1, '\'');
      shift = 1;
      action = kActionRemOut;
      break;
    case kBlockUncomment:
      for (std::string& s : lines) {
        const size_t p = LeadingSpaces(s);
        // Removes one apostrophe after the leading spaces; lines without one stay, but the shift
        // is -1 for all.
        if (p < s.size() && s[p] == '\'') s.erase(p, 1);
      }
      shift = -1;
      action = kActionRemoveRemOut;
      break;
    case kBlockIndent:
      for (std::string& s : lines)
        if (!s.empty()) s.insert(0, static_cast<size_t>(tabSize), ' ');
      shift = tabSize;
      action = kActionIndent;
      break;
    // A non-empty line not starting with a space cancels the command without restore. If any line
    // has fewer leading spaces than a tab, every line loses only one: tab 4 with '    a' and '  b'
    // gives '   a' and ' b'.
    case kBlockOutdent: {
      bool few = false;
      for (const std::string& s : lines) {
        if (s.empty()) continue;
        if (s[0] != ' ') return;  // the selection stays extended to whole lines
        if (LeadingSpaces(s) < static_cast<size_t>(tabSize)) few = true;
      }
      const size_t cut = few ? 1 : static_cast<size_t>(tabSize);
      for (std::string& s : lines)
        if (!s.empty()) s.erase(0, std::min(cut, s.size()));
      shift = -static_cast<int32_t>(cut);
      action = kActionOutdent;
      break;
    }
    default: {
      // A single line has nothing to sort.
      if (top == bottom) {
        restore();
        return;
      }
      const bool ignoreCase = sortKind == kSortAscendingNoCase || sortKind == kSortDescendingNoCase;
      const bool descending = sortKind == kSortDescending || sortKind == kSortDescendingNoCase;
      std::sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return descending ? LessBytes(b, a, ignoreCase) : LessBytes(a, b, ignoreCase);
      });
      action = kActionSortAscending + sortKind;
      break;
    }
  }

  // Joined with CRLF and no break after the last line, matching the selection that ends at the
  // bottom line's end.
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  const int32_t before = st.undoCount;
  edmClear(st, false, false);
  InsertAtCaret(st, text, action);
  edmUndoGroup(st, before);

  // Sorting leaves SHIFT at 0; the other commands move the caret and both ends by the same amount,
  // never below column 0.
  caretCol = std::max(0, caretCol + shift);
  colTop = std::max(0, colTop + shift);
  colBottom = std::max(0, colBottom + shift);
  restore();
}

// Converts a copy of the selected text, then replaces the selection with it as one undo step.
void edmConvertSelection(EdmState& st, int32_t action) {
  if (st.selLength == 0 || st.readOnly == 1) return;
  const bool utf8 = edmIsUtf8(st);
  // The OEM code page means nothing to UTF-8 text.
  if (utf8 && (action == kActionOemToAnsi || action == kActionAnsiToOem)) return;
  const std::string original = edmTxtGet(st, true);
  std::string text = original;
  switch (action) {
    case kActionUpperCase: UpperCaseAnsi(text); break;
    case kActionCapitalize: CapitalizeAnsi(text); break;
    case kActionLowerCase: LowerCaseAnsi(text); break;
    case kActionToggleCase: ToggleCaseAnsi(text); break;
    case kActionOemToAnsi: st.host->OemToAnsi(text); break;
    case kActionAnsiToOem: st.host->AnsiToOem(text); break;
    default: return;
  }
  // The Windows-1252 letter ranges hold UTF-8's lead and continuation bytes: in UTF-8 mode
  // only the ASCII letters change.
  if (utf8)
    for (size_t i = 0; i < text.size(); ++i)
      if (static_cast<unsigned char>(original[i]) >= 0x80) text[i] = original[i];
  const int32_t before = st.undoCount;
  edmClear(st, false, false);
  if (!st.confineCaret) st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
  InsertAtCaret(st, text, action);
  edmUndoGroup(st, before);
  edmRefresh(st, true);
}

namespace {

// The word under the caret (or just before it) in UTF-8 mode; nothing when there is none.
void SelectUtf8Word(EdmState& st) {
  const std::string& s = CaretLineText(st);
  const int32_t len = static_cast<int32_t>(s.size());
  const int32_t col = edmSnapStop(st, st.caretLine, std::clamp(st.caretCol, 0, len));
  auto word = [&](int32_t at) { return at < len && IsWordCharacter(utf8_line::CharAt(s, at)); };
  // When the caret is neither on nor just after a word character, both ends stay at the caret and
  // the selection is empty.
  int32_t start = col, end = col;
  if (word(col) || (col > 0 && word(utf8_line::PrevStop(s, col)))) {
    while (start > 0 && word(utf8_line::PrevStop(s, start))) start = utf8_line::PrevStop(s, start);
    while (word(end)) end = utf8_line::NextStop(s, end);
  }
  st.selStartCol = start;
  st.selEndCol = end;
  st.selStartLine = st.selEndLine = st.caretLine;
  st.caretCol = end;
  st.selLength = end - start;
}

}  // namespace

// In ANSI mode the scan starts one byte back when the byte under the caret is not alphanumeric, so
// a word just before the caret is taken. A leading apostrophe or dash is dropped, and '--' cuts
// the word: the start moves past the last one before the caret, the end stops at the first one
// after it.
void edmSelectWord(EdmState& st) {
  if (edmIsUtf8(st)) {
    SelectUtf8Word(st);
    return;
  }
  const std::string& s = CaretLineText(st);
  const int32_t len = static_cast<int32_t>(s.size());
  const int32_t col = std::max(st.caretCol, 0);
  // Bytes past the line end stop a scan like delimiters.
  auto delimiter = [&](int32_t i) {
    if (i < 0 || i >= len) return true;
    const unsigned char c = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
    // A NUL byte counts as a delimiter too.
    return c == 0 || edmIsWordDelimiter(c);
  };
  int32_t i = col;
  const bool alnumUnder =
      col < len && st.host->IsAlphaNumeric(static_cast<unsigned char>(s[static_cast<size_t>(col)]));
  if (!alnumUnder && col > 0) i = col - 1;
  while (!delimiter(i)) --i;
  int32_t start = std::min(i + 1, col);
  if (start < len && (s[static_cast<size_t>(start)] == '\'' || s[static_cast<size_t>(start)] == '-'))
    ++start;
  if (start < col) {
    const size_t dd = s.substr(static_cast<size_t>(start), static_cast<size_t>(col - start)).rfind("--");
    if (dd != std::string::npos) start += static_cast<int32_t>(dd) + 2;
  }
  int32_t end = col;
  while (!delimiter(end)) ++end;
  if (end > col) {
    const size_t dd = s.substr(static_cast<size_t>(col), static_cast<size_t>(end - col)).find("--");
    if (dd != std::string::npos) end = col + static_cast<int32_t>(dd);
  }
  // Keeps start at or before end when the cuts cross.
  start = std::min(start, end);
  st.selStartCol = start;
  st.selEndCol = end;
  st.selStartLine = st.selEndLine = st.caretLine;
  st.caretCol = end;
  st.selLength = end - start;
}

void edmSelectProcedure(EdmState& st) {
  const int32_t caretLine = std::clamp(st.caretLine, 0, st.lastLine);
  int32_t startLine = -1;
  const char* endMark = nullptr;
  bool lineAlone = false;
  for (int32_t i = caretLine; i >= 0; --i) {
    const std::string t = TrimmedUpper(st.lines[static_cast<size_t>(i)], false);
    if (t.empty()) continue;
    // An END on the caret line itself does not count, so a caret on END SUB still finds its
    // procedure.
    if (i < caretLine && (StartsWith(t, "END FUNCTION") || StartsWith(t, "END SUB"))) {
      lineAlone = true;
      break;
    }
    if (StartsWith(t, "SUB ")) {
      startLine = i;
      endMark = "END SUB";
      break;
    }
    // A FUNCTION line holding '=' is not taken as a header.
    if ((StartsWith(t, "FUNCTION ") && t.find('=') == std::string::npos) ||
        StartsWith(t, "CALLBACK FUNCTION ") || StartsWith(t, "STATIC FUNCTION ")) {
      startLine = i;
      endMark = "END FUNCTION";
      break;
    }
    if (i == 0) lineAlone = true;
  }

  if (startLine >= 0) {
    st.selStartCol = 0;
    st.selStartLine = startLine;
    for (int32_t i = caretLine; i <= st.lastLine; ++i) {
      const std::string t = TrimmedUpper(st.lines[static_cast<size_t>(i)], true);
      if (t.empty() || !StartsWith(t, endMark)) continue;
      if (i < st.lastLine) {
        st.selEndCol = 0;
        st.selEndLine = i + 1;
      } else {
        st.selEndCol = edmLineLength(st, i);
        st.selEndLine = i;
      }
      break;
    }
    st.caretCol = 0;
    st.caretLine = startLine;
    edmSetTopLine(st, std::max(startLine - 3, 0));
  } else if (lineAlone) {
    st.selStartCol = 0;
    st.selStartLine = caretLine;
    if (caretLine < st.lastLine) {
      st.selEndCol = 0;
      st.selEndLine = caretLine + 1;
      st.caretCol = 0;
      st.caretLine = caretLine + 1;
    } else {
      st.selEndCol = st.caretCol = edmLineLength(st, caretLine);
      st.selEndLine = caretLine;
    }
  }
  edmUpdateSelLength(st);
}

}  // namespace sorvane
