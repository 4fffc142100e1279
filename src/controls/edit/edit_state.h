// The editor's per-control record (text side, caret and view numbers, undo log, keyword
// tables) and the codes shared by the engine and the window layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/edit/edit_host.h"
#include "controls/edit/keywords.h"

namespace sorvane {

// Undo action types; their names are what undo captions show.
enum UndoAction : int32_t {
  kActionNone = 0,
  kActionInputText = 1,
  kActionNewLine = 2,
  kActionTab = 3,
  kActionInputReplace = 4,
  kActionPaste = 5,
  kActionUpperCase = 6,
  kActionCapitalize = 7,
  kActionLowerCase = 8,
  kActionToggleCase = 9,
  kActionCut = 10,
  kActionBackspace = 11,
  kActionDelete = 12,
  kActionPasteReplace = 13,
  kActionIndent = 14,
  kActionOutdent = 15,
  kActionRemOut = 16,
  kActionRemoveRemOut = 17,
  kActionSortAscending = 18,
  kActionSortAscendingNoCase = 19,
  kActionSortDescending = 20,
  kActionSortDescendingNoCase = 21,
  kActionReplace = 22,
  kActionReplaceAll = 23,
  kActionDragDrop = 24,
  kActionInsertText = 25,
  kActionOemToAnsi = 26,
  kActionAnsiToOem = 27,
  kActionNothingToUndo = 30,
  kActionNothingToRedo = 31,
};

enum UndoKind : int32_t { kUndoInsert = 1, kUndoDelete = 2 };

struct UndoRecord {
  int32_t kind;
  int32_t groupCount;  // records before this one that belong to the same step
  int32_t startCol, startLine;
  int32_t endCol, endLine;
  int32_t length;
  int32_t padCaretCol;
  int32_t textEnd;  // offset in undoText just past this record's text
  int32_t action;
};

// What the next paint has to draw.
enum PaintHint : int32_t {
  kPaintAll = 0,
  kPaintCaretRow = 1,
  kPaintScrolledDown = 2,
  kPaintScrolledUp = 3,
};

enum SyntaxMode : int32_t { kSyntaxPlain = 1, kSyntaxBasic = 2, kSyntaxHtml = 3, kSyntaxRc = 4 };

enum BlockCommand : int32_t {
  kBlockCommentOut = 0,
  kBlockUncomment = 1,
  kBlockIndent = 2,
  kBlockOutdent = 3,
  kBlockSort = 4,
};

enum SortKind : int32_t {
  kSortAscending = 0,
  kSortAscendingNoCase = 1,
  kSortDescending = 2,
  kSortDescendingNoCase = 3,
};

// Virtual-key codes the key logic reacts to (the system's values).
enum EdmKey : int32_t {
  kKeyBack = 0x08,
  kKeyCapital = 0x14,
  kKeyPrior = 0x21,
  kKeyNext = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKeyF2 = 0x71,
  kKeyNumLock = 0x90,
  kKeyScroll = 0x91,
};

// Scroll-bar request codes (the system's SB_ values).
enum EdmScrollCode : int32_t {
  kScrollLineUp = 0,  // also line left
  kScrollLineDown = 1,  // also line right
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,
};

// Hits of the highlight words, a paint layer over the text: where the words stand, found once
// when they are given and dropped with the next change of the text.
struct EdmHighlight {
  struct Hit {
    int32_t offset = 0, length = 0;  // absolute, line breaks counting 2
    int32_t line = 0, col = 0;       // where it starts
    int32_t endLine = 0, endCol = 0;  // where it ends (just after its last byte)
  };
  bool set = false;  // words were given (they may stand nowhere)
  std::vector<std::string> words;
  int32_t mode = 0;                     // the search's match modes: all, any, exact
  int32_t rangeBegin = 0, rangeEnd = -1;  // hits lie in [begin, end); end -1: the whole text
  std::vector<Hit> hits;                // in the order of the text, none overlapping
  bool paintAll = false;  // the hits changed: the next paint draws every row
};

constexpr int32_t kHorizontalColumns = 1024;
constexpr int32_t kMaxFreeColumn = 1 << 20;
constexpr int32_t kBookmarkBit = 1;

struct EdmState {
  explicit EdmState(EdmHost* host = nullptr);

  EdmHost* host;  // never null: a QuietHost stands in

  // Text: each line holds exactly its bytes, without a line end.
  std::vector<std::string> lines;
  std::vector<uint8_t> lineFlags;  // bit 0 = bookmark; spare room after the last line
  int32_t textLength = 0;          // line breaks count 2
  int32_t lastLine = 0;

  // Caret and selection (column, line), 0-based.
  int32_t caretCol = 0, caretLine = 0;
  int32_t selStartCol = 0, selStartLine = 0;  // anchor
  int32_t selEndCol = 0, selEndLine = 0;      // moving end
  int32_t selLength = 0;
  int32_t desiredCol = 0;
  int32_t lineSelAnchor = 0;
  int32_t wordAnchorStartCol = 0, wordAnchorLine = 0, wordAnchorEndCol = 0;

  // Options.
  int32_t confineCaret = 1;
  int32_t overwriteMode = 0;
  int32_t readOnly = 0;
  int32_t modified = 0;
  int32_t autoIndent = 1;
  int32_t tabSize = 4;
  int32_t wordWrap = 0;
  int32_t shortcutKeys = 0;
  int32_t keywordCase = 1;
  int32_t autoCaseWriteBack = 0;
  int32_t paintHint = kPaintAll;
  int32_t scrollLockMode = 0;
  int32_t syntaxMode = kSyntaxBasic;
  int32_t gridLines = 0;
  int32_t syntaxColoring = 1;
  // The text is UTF-8: the caret steps by characters and the screen counts cells
  // (text_step.h). Off: one byte is one character and one cell.
  int32_t utf8Mode = 0;
  std::string fileName;

  // Mouse state the caret moves look at.
  int32_t mouseMode = 0;
  int32_t overSelection = 0;
  int32_t autoScrollTimer = 0;

  // View.
  int32_t charWidth = 0, lineHeight = 0;
  int32_t leftMargin = 15;
  int32_t textOriginX = 0;
  int32_t topLine = 0, paintedTopLine = 0;
  int32_t visibleLines = 0, visibleCols = 0;
  int32_t hScroll = 0, hScrollMax = 0, paintedHScroll = 0;

  // Undo log: records 0 .. undoPos-1 are done, undoPos .. undoCount-1 can be redone.
  int32_t undoCount = 0, undoPos = 0;
  std::vector<UndoRecord> undoRecords;
  std::string undoText;

  KeywordTable basicKeywords, htmlKeywords, rcKeywords;

  EdmHighlight highlight;
};

inline int32_t edmLineLength(const EdmState& st, int32_t line) {
  if (line < 0 || line > st.lastLine) return 0;
  return static_cast<int32_t>(st.lines[static_cast<size_t>(line)].size());
}

}  // namespace sorvane
