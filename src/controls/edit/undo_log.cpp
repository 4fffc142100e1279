// Editing primitives with undo recording, and undo and redo by steps.
#include "controls/edit/undo_log.h"

#include <algorithm>
#include <cstdlib>

#include "controls/edit/caret_view.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"

namespace sorvane {
namespace {

// Copies a record's span and length into the selection, so that a following edmTxtDelete in
// kDeleteSelection mode removes exactly the text the record covers.
void SelectRange(EdmState& st, const UndoRecord& r) {
  st.selStartCol = r.startCol;
  st.selStartLine = r.startLine;
  st.selEndCol = r.endCol;
  st.selEndLine = r.endLine;
  st.selLength = r.length;
}

// Replace all keeps bookmarks line by line; undoing and redoing it does the same.
struct ReplaceAllGuard {
  // The state whose caret and line flags Restore puts back.
  EdmState& st;
  // When false, no flag copy is taken and Restore does nothing, though the caret is still
  // captured.
  bool active;
  int32_t caretCol, caretLine;
  // Copy of lineFlags taken at construction, one byte per line, which Restore writes back over the
  // same lines.
  std::vector<uint8_t> flags;

  ReplaceAllGuard(EdmState& s, bool on)
      : st(s), active(on), caretCol(s.caretCol), caretLine(s.caretLine) {
    if (active) flags = st.lineFlags;
  }
  void Restore() {
    if (!active) return;
    // Lines may have been joined while undoing or redoing, so the saved caret is clamped into the
    // text as it is now.
    st.caretLine = std::clamp(caretLine, 0, st.lastLine);
    st.caretCol = std::clamp(caretCol, 0, edmLineLength(st, st.caretLine));
    const size_t n = std::min({flags.size(), st.lineFlags.size(),
                               static_cast<size_t>(st.lastLine) + 1});
    std::copy(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(n), st.lineFlags.begin());
    edmDeselect(st, false);
  }
};

// Deletes a record's range without recording, dropping the flag entries of the lines it joins:
// for an insertion the entries it added (at its line from column 0, else after it), for a
// deletion those from the smaller line on, as a deleted selection does.
void RemoveRecordedRange(EdmState& st, const UndoRecord& r) {
  SelectRange(st, r);
  if (r.endLine != r.startLine) {
    const int32_t top = std::min(r.startLine, r.endLine);
    const int32_t at = r.kind == kUndoInsert && r.startCol != 0 ? top + 1 : top;
    edmFlagsRemove(st, at, std::abs(r.endLine - r.startLine));
  }
  // Not recorded, so undoing or redoing never adds records of its own.
  edmTxtDelete(st, kDeleteSelection, false, kActionNone);
  edmDeselect(st, false);
}

void InsertRecordedText(EdmState& st, const UndoRecord& r, const std::string& text) {
  // edmTxtInsert expects the caret at the insertion point, so it is placed at the record's start
  // first.
  st.caretCol = r.startCol;
  st.caretLine = r.startLine;
  edmTxtInsert(st, text, r.startCol, r.startLine, true, false, kActionNone);
  // The caret ends at the record's end, whatever edmTxtInsert did with it.
  st.caretCol = r.endCol;
  st.caretLine = r.endLine;
}

}  // namespace

void edmTxtInsert(EdmState& st, const std::string& text, int32_t col, int32_t line,
                  bool moveCaret, bool record, int32_t action) {
  // Clamps the position; a column past the line end is then either padded up to or cut back to the
  // line end.
  line = std::clamp(line, 0, st.lastLine);
  col = std::max(col, 0);
  const int32_t len = edmLineLength(st, line);
  std::string padded;
  const std::string* t = &text;
  bool wasPadded = false;
  int32_t padCol = 0;
  // With a free caret, spaces fill the gap: inserting "ab" at column 7 of a 4-character line
  // inserts "   ab" at column 4 and remembers 7 in padCol.
  if (!st.confineCaret && len < col) {
    padded.reserve(static_cast<size_t>(col - len) + text.size());
    padded.assign(static_cast<size_t>(col - len), ' ');
    padded += text;
    t = &padded;
    wasPadded = true;
    padCol = col;
    col = len;
    st.caretCol = len;
  } else {
    col = std::min(col, len);
  }
  // Only unpadded text can be empty here, since padding adds at least one space.
  if (t->empty()) return;

  const int32_t breaks = edmCountLineBreaks(*t);
  if (breaks > 0) {
    // A new line's flag entries go in at the line itself when the text starts at column 0 and
    // after it otherwise, which is the rule RemoveRecordedRange reverses.
    edmFlagsInsert(st, col == 0 ? line : line + 1, breaks);
    st.paintHint = kPaintAll;
  } else if (record) {
    st.paintHint = kPaintCaretRow;
  }
  edmTxtSplice(st, col, line, *t);
  st.modified = 1;

  const int32_t endLine = line + breaks;
  // With breaks, the end column is the length after the last "\r\n", so "ab\r\ncd" ends at column
  // 2 of line + 1; without breaks it is col plus the text length.
  const int32_t endCol = breaks > 0
      ? static_cast<int32_t>(t->size() - (t->rfind("\r\n") + 2))
      : col + static_cast<int32_t>(t->size());
  // The caret goes to the end of padded text, or of any text longer than one character when
  // moveCaret is set. Otherwise an unrecorded insertion steps it one column and a recorded one
  // leaves it in place.
  if (wasPadded || (t->size() > 1 && moveCaret)) {
    st.caretLine = endLine;
    st.caretCol = endCol;
    edmDeselect(st, false);
  } else if (!record) {
    st.caretCol += 1;
  }
  if (st.confineCaret) st.desiredCol = std::max(0, edmCaretCell(st));
  if (record) {
    // The record holds the text as inserted, padding included, starting from the line end where it
    // went.
    edmUndoAdd(st, kUndoInsert, action, *t, col, line, endCol, endLine);
    if (wasPadded) {
      // Kept for edmUndo, which puts the caret back at this column after removing the padded text.
      st.undoRecords.back().padCaretCol = padCol;
      // Typing "x" at column 7 of a 4-character line leaves the caret at 8 above; this brings it
      // back to 7.
      if (action == kActionInputText) st.caretCol -= 1;
    }
  }
}

void edmTxtDelete(EdmState& st, int32_t mode, bool record, int32_t action) {
  // With no text or a read-only state nothing happens: no record is made and the caret does not
  // move.
  if (st.textLength == 0 || st.readOnly == 1) return;
  st.paintHint = kPaintAll;
  const int32_t cl = std::clamp(st.caretLine, 0, st.lastLine);
  const int32_t cc = std::clamp(st.caretCol, 0, edmLineLength(st, cl));
  int32_t sc, sl, ec, el;
  if (mode == kDeleteForward) {
    // Forward delete takes up to edmNextStop within the line. At a line end it joins the next line
    // by removing the break, and at the end of the last line it does nothing.
    if (cc < edmLineLength(st, cl)) {
      sc = cc, sl = cl, ec = edmNextStop(st, cl, cc), el = cl;
    } else if (cl < st.lastLine) {
      sc = cc, sl = cl, ec = 0, el = cl + 1;
    } else {
      return;
    }
  } else if (mode == kDeleteBackward) {
    // Backward delete is the mirror: it goes back to edmPrevStop, or at column 0 joins the line
    // with the end of the previous one.
    if (cc > 0) {
      sc = edmPrevStop(st, cl, cc), sl = cl, ec = cc, el = cl;
    } else if (cl > 0) {
      sc = edmLineLength(st, cl - 1), sl = cl - 1, ec = 0, el = cl;
    } else {
      return;
    }
  } else {
    sl = std::clamp(st.selStartLine, 0, st.lastLine);
    el = std::clamp(st.selEndLine, 0, st.lastLine);
    sc = std::clamp(st.selStartCol, 0, edmLineLength(st, sl));
    ec = std::clamp(st.selEndCol, 0, edmLineLength(st, el));
    // A selection may run backwards, so it is ordered to start at its earlier end, and the record
    // keeps that order.
    if (sl > el || (sl == el && sc > ec)) {
      std::swap(sl, el);
      std::swap(sc, ec);
    }
  }
  if (record && sl == el) st.paintHint = kPaintCaretRow;
  // The removed text is read before removal, and only when it will be recorded.
  const std::string kept = record ? edmTextOfRange(st, sc, sl, ec, el) : std::string();

  // edmTxtRemoveRange works on the selection fields, so the computed range is written there first.
  st.selStartCol = sc, st.selStartLine = sl, st.selEndCol = ec, st.selEndLine = el;
  edmTxtRemoveRange(st);
  st.modified = 1;
  st.caretCol = sc;
  st.caretLine = sl;
  if (st.confineCaret) st.desiredCol = edmCaretCell(st);
  if (record) edmUndoAdd(st, kUndoDelete, action, kept, sc, sl, ec, el);
  edmDeselect(st, false);
}

void edmUndoAdd(EdmState& st, int32_t kind, int32_t action, const std::string& text,
                int32_t startCol, int32_t startLine, int32_t endCol, int32_t endLine) {
  // Adding after an undo drops every record that could still be redone.
  if (st.undoCount > st.undoPos) st.undoCount = st.undoPos;
  st.undoRecords.resize(static_cast<size_t>(st.undoCount));
  const int32_t prevEnd = st.undoCount > 0 ? st.undoRecords.back().textEnd : 0;
  // Record texts sit end to end in undoText, each ending at its textEnd, and the text is cut back
  // to the end of the last kept record. Kept "ab" (textEnd 2) plus new "de" give undoText "abde"
  // and textEnd 4.
  st.undoText.resize(static_cast<size_t>(prevEnd));
  st.undoText += text;
  UndoRecord r{};
  r.kind = kind;
  r.groupCount = 0;
  r.startCol = startCol;
  r.startLine = startLine;
  r.endCol = endCol;
  r.endLine = endLine;
  r.length = static_cast<int32_t>(text.size());
  r.padCaretCol = 0;
  r.textEnd = prevEnd + static_cast<int32_t>(text.size());
  r.action = action;
  st.undoRecords.push_back(r);
  // A new record always ends the log, leaving nothing to redo.
  st.undoCount = st.undoPos = static_cast<int32_t>(st.undoRecords.size());
}

void edmUndoGroup(EdmState& st, int32_t countBefore) {
  // Only the last record is marked, with groupCount 1, so undo and redo take it together with the
  // one before it. If more than two records were added, the earlier ones stay separate steps;
  // countBefore 5 with undoCount 7 marks record 6.
  if (st.undoCount >= countBefore + 2)
    st.undoRecords[static_cast<size_t>(st.undoCount) - 1].groupCount = 1;
}

std::string edmUndoRecordText(const EdmState& st, int32_t index) {
  if (index < 0 || index >= st.undoCount) return {};
  // A record's text starts where the previous record's text ends, or at 0 for the first; an
  // out-of-range index gives an empty string.
  const int32_t from = index > 0 ? st.undoRecords[static_cast<size_t>(index) - 1].textEnd : 0;
  const int32_t to = st.undoRecords[static_cast<size_t>(index)].textEnd;
  return st.undoText.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void edmUndo(EdmState& st) {
  if (st.readOnly == 1) return;
  if (st.undoPos == 0) {
    st.host->Beep();
    st.host->TakeFocus();
    return;
  }
  const UndoRecord last = st.undoRecords[static_cast<size_t>(st.undoPos) - 1];
  // A step is the record before undoPos plus groupCount more before it, never more than exist:
  // groupCount 1 at undoPos 5 undoes records 4 and 3.
  const int32_t steps = std::clamp(last.groupCount + 1, 1, st.undoPos);
  // Captures the caret and flags before any change, for Restore after the loop.
  ReplaceAllGuard guard(st, last.action == kActionReplaceAll);
  for (int32_t k = 0; k < steps; ++k) {
    --st.undoPos;
    const UndoRecord r = st.undoRecords[static_cast<size_t>(st.undoPos)];
    if (r.kind == kUndoInsert) {
      RemoveRecordedRange(st, r);
      // A padded insertion puts the caret back at the column that was typed at, not at the line
      // end.
      if (r.padCaretCol != 0) st.caretCol = r.padCaretCol;
    } else if (r.kind == kUndoDelete) {
      InsertRecordedText(st, r, edmUndoRecordText(st, st.undoPos));
      const bool nextIsReplaceAll =
          st.undoPos + 1 < st.undoCount &&
          st.undoRecords[static_cast<size_t>(st.undoPos) + 1].action == kActionReplaceAll;
      // Restored deleted text is selected, except inside a replace all, whose caret and flags the
      // guard restores.
      if (r.action != kActionReplaceAll && !nextIsReplaceAll) SelectRange(st, r);
    }
  }
  // The first undone record takes over the group size and action of the last, because edmRedo,
  // edmRedoSteps and the redo caption all read the record at undoPos. Undoing records 3 and 4 sets
  // record 3's groupCount to 1.
  UndoRecord& first = st.undoRecords[static_cast<size_t>(st.undoPos)];
  first.groupCount = last.groupCount;
  first.action = last.action;
  guard.Restore();
  edmEnsureVisible(st);
}

void edmRedo(EdmState& st) {
  if (st.readOnly == 1) return;
  if (st.undoPos >= st.undoCount) {
    st.host->Beep();
    st.host->TakeFocus();
    return;
  }
  const UndoRecord first = st.undoRecords[static_cast<size_t>(st.undoPos)];
  const int32_t steps = std::clamp(first.groupCount + 1, 1, st.undoCount - st.undoPos);
  // Redo counts as a replace all when either end of the step carries that action.
  const bool replaceAll =
      first.action == kActionReplaceAll ||
      st.undoRecords[static_cast<size_t>(st.undoPos + steps) - 1].action == kActionReplaceAll;
  ReplaceAllGuard guard(st, replaceAll);
  for (int32_t k = 0; k < steps; ++k) {
    const UndoRecord r = st.undoRecords[static_cast<size_t>(st.undoPos)];
    if (r.kind == kUndoInsert) {
      InsertRecordedText(st, r, edmUndoRecordText(st, st.undoPos));
      // Unlike undo, redo leaves the reinserted text unselected.
      edmDeselect(st, false);
    } else if (r.kind == kUndoDelete) {
      RemoveRecordedRange(st, r);
    }
    // Advanced after each record, so edmUndoRecordText reads the text of the record being
    // replayed.
    ++st.undoPos;
  }
  guard.Restore();
  edmEnsureVisible(st);
}

void edmUndoClear(EdmState& st) {
  // A log of ordinary size keeps its room for the next text; a big one gives it back.
  constexpr size_t kKeptRecords = 1 << 16;
  constexpr size_t kKeptText = 1 << 20;
  st.undoRecords.clear();
  // Above 65536 records or 1 MiB of text, the capacity is asked back with shrink_to_fit; below
  // that it stays reserved.
  if (st.undoRecords.capacity() > kKeptRecords) st.undoRecords.shrink_to_fit();
  st.undoText.clear();
  if (st.undoText.capacity() > kKeptText) st.undoText.shrink_to_fit();
  st.undoCount = st.undoPos = 0;
}

int32_t edmUndoSteps(const EdmState& st) {
  int32_t count = 0;
  // Walks back from the newest undoable record, jumping over each step's group; a negative
  // groupCount counts as 0. With undoPos 5, groupCount 1 at record 4 and 0 elsewhere, the steps
  // are {4,3}, {2}, {1} and {0}, giving 4.
  for (int32_t i = st.undoPos - 1; i >= 0;
       i -= std::max(st.undoRecords[static_cast<size_t>(i)].groupCount, 0) + 1)
    ++count;
  return count;
}

int32_t edmRedoSteps(const EdmState& st) {
  int32_t count = 0;
  // Same walk forward from undoPos, reading each step's size at its first record.
  for (int32_t i = st.undoPos; i <= st.undoCount - 1;
       i += std::max(st.undoRecords[static_cast<size_t>(i)].groupCount, 0) + 1)
    ++count;
  return count;
}

std::string edmUndoCaption(const EdmState& st, bool forUndo) {
  std::string word;
  int32_t action;
  // Undo names the record just before undoPos and redo the one at it. With nothing to do the word
  // is empty, so the caption begins with the two spaces, as in "  Nothing to Undo".
  if (forUndo) {
    if (st.undoPos > 0) {
      word = "Undo";
      action = st.undoRecords[static_cast<size_t>(st.undoPos) - 1].action;
    } else {
      action = kActionNothingToUndo;
    }
  } else if (st.undoCount > st.undoPos) {
    word = "Redo";
    action = st.undoRecords[static_cast<size_t>(st.undoPos)].action;
  } else {
    action = kActionNothingToRedo;
  }
  return word + "  " + edmActionName(action);
}

std::string edmActionName(int32_t action) {
  switch (action) {
    case kActionInputText: return "Input text";
    case kActionNewLine: return "New line";
    case kActionTab: return "Tab";
    case kActionInputReplace: return "Input and replace";
    case kActionPaste: return "Paste";
    case kActionUpperCase: return "Upper case";
    case kActionCapitalize: return "Capitalize words";
    case kActionLowerCase: return "Lower case";
    case kActionToggleCase: return "Toggle case";
    case kActionCut: return "Cut";
    case kActionBackspace: return "Backspace";
    case kActionDelete: return "Delete";
    case kActionPasteReplace: return "Paste";
    case kActionIndent: return "Indent";
    case kActionOutdent: return "Outdent";
    case kActionRemOut: return "Rem out";
    case kActionRemoveRemOut: return "Remove Rem out";
    case kActionSortAscending:
    case kActionSortAscendingNoCase: return "Sort ascending";
    case kActionSortDescending:
    case kActionSortDescendingNoCase: return "Sort descending";
    case kActionReplace: return "Replace";
    case kActionReplaceAll: return "Replace all";
    // "&&" shows as a single "&" wherever "&" marks a shortcut letter.
    case kActionDragDrop: return "Drag && Drop text";
    case kActionInsertText: return "Insert text";
    case kActionOemToAnsi: return "Oem to Ansi";
    case kActionAnsiToOem: return "Ansi to Oem";
    case kActionNothingToUndo: return "Nothing to Undo";
    case kActionNothingToRedo: return "Nothing to Redo";
    // An unknown action gives an empty name.
    default: return "";
  }
}

}  // namespace sorvane
