// Selection, bookmark, go-to-line and clipboard commands.
#include "controls/edit/editor_commands.h"

#include <algorithm>
#include <cstdlib>

#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

// Line width handed to edmHardWrap when clipboard text is prepared; a pasted line longer than this
// is broken at a space into separate lines.
constexpr int kPasteLineLimit = 32767;

void ShowBookmarkLine(EdmState& st, int32_t line) {
  st.caretCol = 0;
  st.caretLine = line;
  st.topLine = std::min(line, std::max(0, st.lastLine - st.visibleLines + 1));
  edmRefresh(st, true);
}

// Deletes the selection, if any, and inserts the text at the caret as one step with the
// deletion (actionOverSelection) or alone (action); a one-byte text moves the caret past itself.
void ReplaceSelection(EdmState& st, const std::string& text, int32_t actionOverSelection,
                      int32_t action) {
  // The undo count taken before any change lets edmUndoGroup merge the deletion and the insertion
  // into one undo step; an empty text returns before that grouping.
  const int32_t before = st.undoCount;
  if (st.selLength > 0) {
    edmClear(st, false, false);
    action = actionOverSelection;
  }
  if (text.empty()) return;
  edmTxtInsert(st, text, st.caretCol, st.caretLine, true, true, action);
  if (text.size() == 1) st.caretCol += 1;
  edmUndoGroup(st, before);
}

}  // namespace

void edmClear(EdmState& st, bool wholeText, bool refresh) {
  if (st.readOnly != 1) {
    // The whole text is selected from (0, 0) to the end of the last line and then deleted like a
    // selection; its bookmarks go first.
    if (wholeText) {
      edmClearBookmarks(st);
      st.selStartCol = st.selStartLine = 0;
      st.selEndCol = edmLineLength(st, st.lastLine);
      st.selEndLine = st.lastLine;
      edmUpdateSelLength(st);
    } else if (st.selLength == st.textLength) {
      edmClearBookmarks(st);
    } else if (st.selStartLine != st.selEndLine) {
      edmFlagsRemove(st, std::min(st.selStartLine, st.selEndLine),
                     std::abs(st.selEndLine - st.selStartLine));
    }
    // Without confine caret the columns may lie past a line's end; clamping them to the line
    // lengths gives the deletion real text positions.
    if (!st.confineCaret) {
      st.selStartCol = std::min(st.selStartCol, edmLineLength(st, st.selStartLine));
      st.selEndCol = std::min(st.selEndCol, edmLineLength(st, st.selEndLine));
      st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
    }
    edmTxtDelete(st, kDeleteSelection, true, kActionDelete);
  }
  // Deselecting and keeping the caret visible happen in read-only mode too; only the deletion is
  // skipped.
  edmDeselect(st, false);
  edmEnsureVisible(st);
  if (refresh) edmRefresh(st, true);
}

// autoCaseWriteBack is 1 only while the caret is brought into view and the control refreshed, and
// 0 again on return.
void edmReplaceSel(EdmState& st, const std::string& text, bool refresh) {
  if (st.readOnly == 1) return;
  ReplaceSelection(st, text, kActionReplace, kActionInsertText);
  st.autoCaseWriteBack = 1;
  edmEnsureVisible(st);
  if (refresh) edmRefresh(st, true);
  st.autoCaseWriteBack = 0;
}

// A line past the text is clamped to the last one (500 with lastLine 41 gives 41); the selection
// runs from column 0 to the line's end with the caret at the end.
void edmSelectLine(EdmState& st, int32_t line, bool refresh) {
  if (line < 0) line = st.caretLine;
  line = std::clamp(line, 0, st.lastLine);
  st.selStartCol = 0;
  st.selStartLine = st.selEndLine = st.caretLine = line;
  st.selEndCol = st.caretCol = edmLineLength(st, line);
  edmUpdateSelLength(st);
  if (refresh) edmRefresh(st, true);
}

void edmToggleBookmark(EdmState& st, int32_t line) {
  if (line <= 0) line = st.caretLine;
  edmSetBookmark(st, line, !edmIsBookmark(st, st.caretLine));
  edmRefresh(st, true);
}

// Bookmark lookups return a 1-based line or 0 for none, hence found - 1; with none after the line
// but some in the text, the search starts again from the top and beeps to mark the wrap.
void edmNextBookmark(EdmState& st, int32_t line) {
  if (line == 0) line = st.caretLine;
  int32_t found = edmBookmarkAfter(st, line);
  if (found == 0 && edmBookmarkCount(st) > 0) {
    found = edmBookmarkAfter(st, -1);
    if (found != 0) st.host->Beep();
  }
  if (found != 0) ShowBookmarkLine(st, found - 1);
}

void edmPrevBookmark(EdmState& st, int32_t line) {
  if (line == 0) line = st.caretLine;
  int32_t found = edmBookmarkBefore(st, line);
  if (found == 0 && edmBookmarkCount(st) > 0) {
    // The wrap searches backward from past the last line, so it finds the last bookmark of the
    // text.
    found = edmBookmarkBefore(st, st.lastLine + 1);
    if (found != 0) st.host->Beep();
  }
  if (found != 0) ShowBookmarkLine(st, found - 1);
}

int32_t edmGotoLine(EdmState& st, int32_t line, bool refresh) {
  int32_t target;
  if (line > 0) target = std::min(line - 1, st.lastLine);
  else if (line == 0) target = std::min(st.caretLine + 1, st.lastLine);
  else target = std::max(st.caretLine - 1, 0);
  st.caretCol = 0;
  st.caretLine = target;
  st.topLine = std::max(0, target - 3);
  edmDeselect(st, false);
  edmEnsureVisible(st);
  if (refresh) edmRefresh(st, true);
  return st.caretLine;
}

bool edmCopy(EdmState& st, bool wholeWhenNoSelection) {
  if (st.selLength > 0) return st.host->ClipboardSetText(edmTxtGet(st, true));
  if (wholeWhenNoSelection) return st.host->ClipboardSetText(edmTxtGet(st, false));
  return false;
}

void edmCut(EdmState& st) {
  if (st.readOnly == 1) return;
  st.host->ClipboardSetText(edmTxtGet(st, true));
  const int32_t before = st.undoCount;
  edmClear(st, false, true);
  // Only when the deletion added an undo record is that record relabelled as a cut, so undo names
  // it as one.
  if (st.undoCount > before) st.undoRecords.back().action = kActionCut;
}

std::string edmPrepareClipboardText(const std::string& input, int32_t tabSize) {
  std::string text = edmExpandTabs(input, tabSize);
  // A text holding "\r\r\n" has each collapsed to CR LF; a text without CR LF gets each LF, or if
  // it has none each CR, turned into CR LF, so "a\nb" becomes "a\r\nb"; a text with CR LF and no
  // "\r\r\n" keeps its line ends.
  if (text.find("\r\r\n") != std::string::npos) {
    text = edmReplaceAll(text, "\r\r\n", "\r\n");
  } else if (text.find("\r\n") == std::string::npos) {
    text = text.find('\n') != std::string::npos ? edmReplaceByte(text, '\n', "\r\n")
                                                 : edmReplaceByte(text, '\r', "\r\n");
  }
  // The wrap turns spaces into CR; those become whole line breaks, other bytes stay as they were.
  const std::string wrapped = edmHardWrap(text, kPasteLineLimit, false);
  if (wrapped == text) return text;
  std::string out;
  out.reserve(text.size() + 64);
  // Both strings are indexed by the same position: each byte the wrap changed becomes CR LF, so
  // "aa bb" broken at its space gives "aa\r\nbb".
  for (size_t i = 0; i < text.size(); ++i) {
    if (wrapped[i] != text[i]) out += "\r\n";
    else out += text[i];
  }
  return out;
}

void edmPaste(EdmState& st) {
  if (st.readOnly == 1) return;
  // The whole paste, the deletion of the selection included, is one undo step with the paste
  // actions; paintHint asks for a full repaint and the refresh here always happens.
  const std::string text = edmPrepareClipboardText(st.host->ClipboardGetText(), st.tabSize);
  ReplaceSelection(st, text, kActionPasteReplace, kActionPaste);
  st.paintHint = kPaintAll;
  st.autoCaseWriteBack = 1;
  edmEnsureVisible(st);
  edmRefresh(st, true);
  st.autoCaseWriteBack = 0;
}

}  // namespace sorvane
