// Offsets, reading the text back, setting it and loading a file's bytes.
#include "controls/edit/text_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

// A stored file name keeps at most this many bytes.
constexpr size_t kMaxFileName = 259;

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // Byte-exact comparison; edmConvertLoadedText upper-cases the name before calling.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

const std::string& LineAt(const EdmState& st, int32_t line) {
  // Out-of-range lines read as the nearest existing line.
  return st.lines[static_cast<size_t>(std::clamp(line, 0, st.lastLine))];
}

}  // namespace

int32_t edmOffsetOf(const EdmState& st, int32_t col, int32_t line) {
  // Counts each line break as 2 bytes (CR LF) from the start of the text.
  return edmOffsetDelta(st, 0, 0, col, line);
}

int32_t edmOffsetDelta(const EdmState& st, int32_t col1, int32_t line1, int32_t col2,
                       int32_t line2) {
  line1 = std::clamp(line1, 0, st.lastLine);
  line2 = std::clamp(line2, 0, st.lastLine);
  // A backward pair returns the negated forward distance.
  if (line1 > line2) return -edmOffsetDelta(st, col2, line2, col1, line1);
  int64_t delta = static_cast<int64_t>(col2) - col1;
  for (int32_t i = line1; i < line2; ++i) delta += edmLineLength(st, i) + 2;
  // Summed in 64 bits and clamped to the int32 range.
  return static_cast<int32_t>(std::clamp<int64_t>(delta, -INT32_MAX, INT32_MAX));
}

void edmPositionOf(const EdmState& st, int32_t offset, int32_t& col, int32_t& line) {
  // On empty text col and line are left untouched.
  if (st.textLength == 0) return;
  offset = std::clamp(offset, 0, st.textLength);
  int32_t start = 0;
  for (int32_t i = 0; i <= st.lastLine; ++i) {
    const int32_t len = edmLineLength(st, i);
    if (start + len + 2 > offset || i == st.lastLine) {
      line = i;
      col = std::max(0, offset - start);
      return;
    }
    start += len + 2;
  }
}

int32_t edmCaretOffset(const EdmState& st) { return edmOffsetOf(st, st.caretCol, st.caretLine); }

void edmUpdateSelLength(EdmState& st) {
  // abs because selStart may lie after selEnd.
  st.selLength = std::abs(
      edmOffsetDelta(st, st.selStartCol, st.selStartLine, st.selEndCol, st.selEndLine));
}

std::string edmTextOfRange(const EdmState& st, int32_t col1, int32_t line1, int32_t col2,
                           int32_t line2) {
  line1 = std::clamp(line1, 0, st.lastLine);
  line2 = std::clamp(line2, 0, st.lastLine);
  // The ends are put in order, and then each column is clamped to its own line's length.
  if (line1 > line2 || (line1 == line2 && col1 > col2)) {
    std::swap(line1, line2);
    std::swap(col1, col2);
  }
  const std::string& first = LineAt(st, line1);
  const size_t c1 = static_cast<size_t>(std::clamp(col1, 0, static_cast<int32_t>(first.size())));
  if (line1 == line2) {
    const size_t c2 = static_cast<size_t>(std::clamp(col2, 0, static_cast<int32_t>(first.size())));
    return first.substr(c1, c2 - c1);
  }
  const std::string& last = LineAt(st, line2);
  const size_t c2 = static_cast<size_t>(std::clamp(col2, 0, static_cast<int32_t>(last.size())));
  std::string out;
  // The reserve size comes from the unclamped offset distance, at least 0.
  out.reserve(static_cast<size_t>(std::max(0, edmOffsetDelta(st, col1, line1, col2, line2))));
  out.append(first, c1, std::string::npos);
  out += "\r\n";
  for (int32_t i = line1 + 1; i < line2; ++i) {
    out += LineAt(st, i);
    out += "\r\n";
  }
  out.append(last, 0, c2);
  return out;
}

std::string edmTxtGet(EdmState& st, bool selectionOnly) {
  // The whole text runs from (0,0) to the end of the last line.
  if (!selectionOnly) return edmTextOfRange(st, 0, 0, edmLineLength(st, st.lastLine), st.lastLine);
  const int32_t caretLen = edmLineLength(st, st.caretLine);
  // This changes the state: the later selection end and the caret are pulled back to their line
  // ends, so st is not const.
  if (!st.confineCaret && st.caretCol > caretLen) {
    // A free caret past the line end: the later selection end stops at its line's end.
    const bool endIsLater = st.selEndLine > st.selStartLine ||
                            (st.selEndLine == st.selStartLine && st.selEndCol >= st.selStartCol);
    int32_t& col = endIsLater ? st.selEndCol : st.selStartCol;
    const int32_t len = edmLineLength(st, endIsLater ? st.selEndLine : st.selStartLine);
    col = std::min(col, len);
    st.caretCol = caretLen;
  }
  return edmTextOfRange(st, st.selStartCol, st.selStartLine, st.selEndCol, st.selEndLine);
}

std::string edmTxtGetLine(const EdmState& st, int32_t line) {
  // A line out of range gives an empty string.
  if (line < 0 || line > st.lastLine) return {};
  return st.lines[static_cast<size_t>(line)];
}

void edmTxtSet(EdmState& st, const std::string& input) {
  try {
    edmTxtReset(st);
    if (!input.empty()) {
      std::string text = input;
      edmCleanNuls(text);
      if (text.find('\t') != std::string::npos) text = edmExpandTabs(text, st.tabSize);
      // Without a wrap, CR LF to CR and back to CR LF is the same as normalising at once.
      if (st.wordWrap)
        text = edmIsUtf8(st) ? edmHardWrapUtf8(edmLineEndsToCr(text), st.visibleCols, true)
                             : edmHardWrap(edmLineEndsToCr(text), st.visibleCols, true);
      text = edmNormalizeLineEnds(text);
      // Inserted without undo and with kActionNone; the undo log is cleared below anyway.
      edmTxtInsert(st, text, 0, 0, false, false, kActionNone);
    }
  } catch (const std::bad_alloc&) {
    // On allocation failure the text is left empty and the host is told.
    edmTxtReset(st);
    st.host->NotifyOutOfMemory();
  }
  st.caretCol = st.caretLine = 0;
  st.modified = 0;
  st.paintHint = kPaintAll;
  edmUndoClear(st);
  edmDeselect(st, false);
  edmRefresh(st, false);
}

std::string edmConvertLoadedText(EdmState& st, const std::string& path, std::string text) {
  // A text that contained NUL bytes is opened read-only.
  if (edmCleanNuls(text)) st.readOnly = 1;
  std::string name = path;
  UpperCaseAnsi(name);
  if (EndsWith(name, ".TXT")) {
    st.syntaxMode = kSyntaxPlain;
    text = edmNormalizeLineEnds(text);
  } else if (EndsWith(name, ".BAS") || EndsWith(name, ".INC")) {
    st.syntaxMode = kSyntaxBasic;
    // For .BAS and .INC, byte 26 becomes a line break after normalising; for .BI it does so
    // without normalising, and .RC text keeps its line ends as read.
    text = edmReplaceByte(edmNormalizeLineEnds(text), 26, "\r\n");
  } else if (EndsWith(name, ".HTM") || EndsWith(name, "HTML")) {
    st.syntaxMode = kSyntaxHtml;
    text = edmNormalizeLineEnds(text);
  } else if (EndsWith(name, ".BI")) {
    text = edmReplaceByte(text, 26, "\r\n");
    st.syntaxMode = kSyntaxBasic;
  } else if (EndsWith(name, ".RC")) {
    st.syntaxMode = kSyntaxRc;
  } else {
    st.syntaxMode = kSyntaxPlain;
    text = edmNormalizeLineEnds(text);
  }
  // Tabs are expanded for every extension.
  return edmExpandTabs(text, st.tabSize);
}

int32_t edmTxtLoad(EdmState& st, const std::string& path, const std::string& bytes,
                   bool takeFocus) {
  int32_t length = 0;
  try {
    edmTxtReset(st);
    // An empty path loads nothing and returns 0.
    if (!path.empty()) {
      st.fileName = path.substr(0, kMaxFileName);
      const std::string text = edmConvertLoadedText(st, path, bytes);
      edmTxtStoreLines(st, text);
      length = st.textLength;
    }
  } catch (const std::bad_alloc&) {
    edmTxtReset(st);
    st.host->NotifyOutOfMemory();
    length = 0;
  }
  st.caretCol = st.caretLine = 0;
  // Caret, selection, scroll and desired column all restart at the top.
  st.selStartCol = st.selStartLine = st.selEndCol = st.selEndLine = 0;
  st.topLine = 0;
  st.desiredCol = 0;
  st.modified = 0;
  edmUndoClear(st);
  edmDeselect(st, false);
  edmRefresh(st, takeFocus);
  return length;
}

}  // namespace sorvane
