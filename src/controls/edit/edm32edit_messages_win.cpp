// The editor's message interface: the EDM_ messages of the host and the standard edit and
// clipboard messages, each answered through the engine.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/text_step.h"
#include "controls/edit/highlight.h"
#include "controls/edit/edm32edit.h"
#include "controls/edit/edm32edit_state_win.h"
#include "controls/edit/keyboard.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/typing.h"
#include "controls/edit/undo_log.h"
#include "search/query_match.h"

namespace sorvane {
namespace {

// Upper bound for EDM_SETTABSIZE; values are clamped into 0 .. this.
constexpr int32_t kMaxTabSize = 1024;

// Narrows a message parameter to 32 bits; in a 64-bit build the high half is dropped.
int32_t I(WPARAM v) { return static_cast<int32_t>(v); }
int32_t I(LPARAM v) { return static_cast<int32_t>(v); }

// "Refresh" in the message table takes the focus; "without focus" does not.
void Refresh(EdmWindow& w, bool focus = true) { edmRefresh(w.st, focus); }

// Reads the whole file; false when it is missing or cannot be opened.
bool ReadWholeFile(const char* path, std::string& bytes) {
  WIN32_FIND_DATAA found;
  // The find probe makes a missing path fail before the open is tried.
  HANDLE probe = FindFirstFileA(path, &found);
  if (probe == INVALID_HANDLE_VALUE) return false;
  FindClose(probe);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  // Sizes above 0x7FFFFFF0 are refused, which keeps the length within int32_t and each read count
  // within a DWORD.
  if (!GetFileSizeEx(file, &size) || size.QuadPart > 0x7FFFFFF0LL) {
    CloseHandle(file);
    return false;
  }
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  // ReadFile may return fewer bytes than asked; the loop reads on until the buffer is full, an
  // error or a zero-byte read, and the string is cut to what arrived, still returning true.
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file, &bytes[done], static_cast<DWORD>(bytes.size() - done), &got, nullptr) ||
        got == 0)
      break;
    done += got;
  }
  bytes.resize(done);
  CloseHandle(file);
  return true;
}

// A null or empty path loads an empty text; a file that cannot be read resets the text and gives
// -1. When loading turned read-only on, ApplyEdmReadOnly switches the window side too.
LRESULT OnLoadFile(EdmWindow& w, WPARAM pathPointer, LPARAM refreshFocus) {
  const char* path = reinterpret_cast<const char*>(pathPointer);
  std::string bytes;
  if (path && *path) {
    if (!ReadWholeFile(path, bytes)) {
      edmTxtReset(w.st);
      return -1;
    }
  }
  const int32_t before = w.st.readOnly;
  const int32_t length = edmTxtLoad(w.st, path ? path : "", bytes, refreshFocus != 0);
  if (w.st.readOnly == 1 && before != 1) ApplyEdmReadOnly(w, 1);
  return length;
}

LRESULT OnGetText(EdmWindow& w, WPARAM buffer, LPARAM size) {
  // The host must pass exactly textLength as the size; another size, a null buffer or an empty
  // text gives 0. The bytes are copied with no terminating NUL and their count is returned.
  if (!buffer || I(size) != w.st.textLength || w.st.textLength <= 0) return 0;
  const std::string text = edmTxtGet(w.st, false);
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), text.size());
  return static_cast<LRESULT>(text.size());
}

void SetBookmarkColour(EdmWindow& w, COLORREF colour) {
  // A failed CreateSolidBrush keeps the current bookmark brush.
  Brush brush(CreateSolidBrush(colour));
  if (brush) w.bookmarkBrush = std::move(brush);
}

COLORREF* ColourSlot(EdmWindow& w, UINT message) {
  // The set and get message of a colour share one field; any other message gives nullptr.
  switch (message) {
    case EDM_SETGRIDCOLOR: case EDM_GETGRIDCOLOR: return &w.colorGrid;
    case EDM_SETASMCOLOR: case EDM_GETASMCOLOR: return &w.colorAsm;
    case EDM_SETKEYWORDCOLOR: case EDM_GETKEYWORDCOLOR: return &w.colorKeyword;
    case EDM_SETCOMMENTCOLOR: case EDM_GETCOMMENTCOLOR: return &w.colorComment;
    case EDM_SETSTRINGCOLOR: case EDM_GETSTRINGCOLOR: return &w.colorString;
    case EDM_SETMETACOLOR: case EDM_GETMETACOLOR: return &w.colorMeta;
    case EDM_SETBACKCOLOR: case EDM_GETBACKCOLOR: return &w.colorBack;
    case EDM_SETTEXTCOLOR: case EDM_GETTEXTCOLOR: return &w.colorText;
    case EDM_SETTEXTBACKCOLOR: case EDM_GETTEXTBACKCOLOR: return &w.colorTextBack;
    case EDM_SETHIGHLIGHTCOLOR: case EDM_GETHIGHLIGHTCOLOR: return &w.colorHighlight;
    default: return nullptr;
  }
}

int32_t ConvertAction(UINT message) {
  switch (message) {
    case EDM_UPPERCASE: return kActionUpperCase;
    case EDM_CAPITALIZE: return kActionCapitalize;
    case EDM_LOWERCASE: return kActionLowerCase;
    case EDM_TOGGLECASE: return kActionToggleCase;
    case EDM_OEMTOANSI: return kActionOemToAnsi;
    // The default stands for EDM_ANSITOOEM; only the six conversion messages reach here.
    default: return kActionAnsiToOem;
  }
}

void SetSelectionEnd(EdmState& st, int32_t offset, bool anchor) {
  // The absolute offset is turned into a column and line for the selection's start (anchor) or its
  // end.
  if (anchor) edmPositionOf(st, offset, st.selStartCol, st.selStartLine);
  else edmPositionOf(st, offset, st.selEndCol, st.selEndLine);
  edmEnsureVisible(st);
}

// The caret, selection and view messages (400 .. 530).
LRESULT OnPositionMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam,
                          bool& handled) {
  EdmState& st = w.st;
  switch (message) {
    case EDM_GETCARETPOS: return edmCaretOffset(st);
    case EDM_GETCARETCOL: return st.caretCol;
    case EDM_GETCARETLINE: return st.caretLine;
    case EDM_SETCARETPOS: edmSetCaretPos(st, I(wParam)); return 0;
    case EDM_SETCARETCOL:
      // A negative column means the end of the last line, not of the caret line; other values are
      // stored unchecked.
      st.caretCol = I(wParam) < 0 ? edmLineLength(st, st.lastLine) : I(wParam);
      return 0;
    case EDM_SETCARETLINE: st.caretLine = I(wParam) < 0 ? st.lastLine : I(wParam); return 0;
    case EDM_GETSELSTART: return edmOffsetOf(st, st.selStartCol, st.selStartLine);
    case EDM_GETSELEND: return edmOffsetOf(st, st.selEndCol, st.selEndLine);
    case EDM_GETSELSTARTCOL: return st.selStartCol;
    case EDM_GETSELSTARTLINE: return st.selStartLine;
    case EDM_GETSELENDCOL: return st.selEndCol;
    case EDM_GETSELENDLINE: return st.selEndLine;
    case EDM_GETSELLENGTH:
      // The start may lie after the end, so the signed offset difference is made positive.
      return std::abs(edmOffsetDelta(st, st.selStartCol, st.selStartLine, st.selEndCol, st.selEndLine));
    case EDM_SETSELSTART: SetSelectionEnd(st, I(wParam), true); return 0;
    case EDM_SETSELEND: SetSelectionEnd(st, I(wParam), false); return 0;
    case EDM_SETSELSTARTCOL: st.selStartCol = I(wParam); return 0;
    case EDM_SETSELSTARTLINE: st.selStartLine = I(wParam); return 0;
    case EDM_SETSELENDCOL: st.selEndCol = I(wParam); return 0;
    case EDM_SETSELENDLINE: st.selEndLine = I(wParam); return 0;
    case EDM_GETTOPLINE: return st.topLine;
    case EDM_GETVISIBLECOLS: return st.visibleCols;
    case EDM_GETVISIBLELINES: return st.visibleLines;
    case EDM_GETLINECOUNT: return st.lastLine + 1;
    case EDM_COUNTWORDS: {
      // lParam 1 counts the words of the selection only, anything else those of the whole text.
      const std::string text = edmTxtGet(st, lParam == 1);
      return edmIsUtf8(st) ? edmCountWordsUtf8(text) : edmCountWords(text);
    }
    case EDM_GETHSCROLL: return st.hScroll;
    case EDM_GETHSCROLLMAX: return st.hScrollMax;
    case EDM_GETLINEHEIGHT: return st.lineHeight;
    case EDM_GETCHARWIDTH: return st.charWidth;
    case EDM_SETTOPLINE:
      edmSetTopLine(st, I(wParam));
      if (lParam) Refresh(w);
      return 0;
    case EDM_SETHSCROLL:
      // The horizontal scroll is kept within 0 .. hScrollMax.
      st.hScroll = std::clamp(I(wParam), 0, st.hScrollMax);
      edmEnsureVisible(st);
      if (lParam) Refresh(w);
      return 0;
    case EDM_GOTOLINE: return edmGotoLine(st, I(wParam), lParam != 0);
    case EDM_SETTABSIZE:
      st.tabSize = std::clamp(I(wParam), 0, kMaxTabSize);
      if (lParam) Refresh(w, false);
      return 0;
    case EDM_GETTABSIZE: return st.tabSize;
    case EDM_GETMARGIN: return st.leftMargin;
    case EDM_SETMARGIN:
      st.leftMargin = std::max(I(wParam), 0);
      if (lParam) Refresh(w, false);
      return 0;
    case EDM_GETAUTOINDENT: return st.autoIndent;
    // The low bit of GetKeyState is the key's toggle state.
    case EDM_GETCAPSLOCK: return GetKeyState(VK_CAPITAL) & 1;
    case EDM_GETNUMLOCK: return GetKeyState(VK_NUMLOCK) & 1;
    case EDM_GETSCROLLLOCK: return GetKeyState(VK_SCROLL) & 1;
    case EDM_ENSUREVISIBLE: edmEnsureVisible(st); return 0;
    case EDM_MOVECARET: edmMoveCaret(st, I(wParam), I(lParam)); return 0;
    default: handled = false; return 0;
  }
}

// The option and colour messages (180 .. 321).
LRESULT OnOptionMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  EdmState& st = w.st;
  if (COLORREF* slot = ColourSlot(w, message)) {
    // Every get-colour message is numbered from EDM_GETGRIDCOLOR up and every set-colour one below
    // it, so one comparison tells them apart; a set stores wParam and refreshes only when lParam
    // is non-zero.
    if (message >= EDM_GETGRIDCOLOR) return static_cast<LRESULT>(*slot);
    *slot = static_cast<COLORREF>(wParam);
    if (lParam) Refresh(w, false);
    return 0;
  }
  switch (message) {
    case EDM_SETQUOTEMODE: w.quoteMode = I(wParam); Refresh(w, false); return 0;
    case EDM_GETQUOTEMODE: return w.quoteMode;
    case EDM_SETGRIDLINES: st.gridLines = I(wParam); Refresh(w); return 0;
    case EDM_GETGRIDLINES: return st.gridLines;
    case EDM_TOGGLEOVERWRITE: edmKeyDown(st, kKeyInsert, 0); return 0;
    case EDM_GETOVERWRITE: return st.overwriteMode;
    case EDM_SETSHORTCUTS: st.shortcutKeys = I(wParam); return 0;
    case EDM_SETKEYWORDCASE:
      st.keywordCase = I(wParam);
      if (lParam) Refresh(w, false);
      return 0;
    case EDM_GETKEYWORDCASE: return st.keywordCase;
    case EDM_SETSHOWMARKS:
      w.showMarks = I(wParam);
      // Here and for EDM_SETCOLORING the refresh comes when lParam is zero.
      if (!lParam) Refresh(w);
      return 0;
    case EDM_GETSHOWMARKS: return w.showMarks;
    case EDM_SETCOLORING:
      st.syntaxColoring = I(wParam);
      if (!lParam) Refresh(w);
      return 0;
    case EDM_GETCOLORING: return st.syntaxColoring;
    case EDM_SETWORDWRAP: st.wordWrap = I(wParam); return 0;
    case EDM_GETWORDWRAP: return st.wordWrap;
    case EDM_SETLINETIP: w.showLineTip = I(wParam); return 0;
    case EDM_SETAUTOINDENT: st.autoIndent = I(wParam); return 0;
    case EDM_SETCONFINECARET:
      st.confineCaret = I(wParam);
      // Turning confinement on pulls a caret past the line's end back to the end.
      if (st.confineCaret == 1) st.caretCol = std::min(st.caretCol, edmLineLength(st, st.caretLine));
      return 0;
    case EDM_GETCONFINECARET: return st.confineCaret;
    case EDM_SETWORDDRAG: w.wordDrag = I(wParam); return 0;
    case EDM_GETWORDDRAG: return w.wordDrag;
    case EDM_SETDRAGDROP:
      w.dragDropEnabled = I(wParam);
      // With drag and drop off the over-selection state is cleared, so mouse moves no longer treat
      // the pointer as over the selection.
      if (!w.dragDropEnabled) st.overSelection = 0;
      return 0;
    case EDM_GETDRAGDROP: return w.dragDropEnabled;
    case EDM_UPPERCASE: case EDM_CAPITALIZE: case EDM_LOWERCASE: case EDM_TOGGLECASE:
    case EDM_OEMTOANSI: case EDM_ANSITOOEM:
      edmConvertSelection(st, ConvertAction(message));
      return 0;
    case EDM_SORTLINES: edmBlockCommand(st, I(wParam), kBlockSort); return 0;
    case EDM_BLOCKCOMMAND: edmBlockCommand(st, I(wParam), I(lParam)); return 0;
    case EDM_ISKEYWORD: {
      const char* word = reinterpret_cast<const char*>(lParam);
      // A null word is no keyword.
      return word && edmIsKeyword(st.basicKeywords, word) ? 1 : 0;
    }
    case EDM_SETREADONLY: ApplyEdmReadOnly(w, I(wParam)); return 0;
    case EDM_GETREADONLY: return st.readOnly;
    default: handled = false; return 0;
  }
}

// The text, undo, selection and bookmark messages (100 .. 176).
LRESULT OnTextMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  EdmState& st = w.st;
  switch (message) {
    case EDM_LOADFILE: return OnLoadFile(w, wParam, lParam);
    case EDM_GETSYNTAX: return st.syntaxMode;
    case EDM_USERDATA:
      // A non-zero lParam stores wParam; the current value is returned either way.
      if (lParam) w.userData = static_cast<LPARAM>(wParam);
      return w.userData;
    case EDM_SETSYNTAX:
      st.syntaxMode = I(wParam);
      if (lParam) Refresh(w);
      return 0;
    case EDM_UNDO:
    case EDM_REDO:
      if (message == EDM_UNDO) edmUndo(st);
      else edmRedo(st);
      if (lParam) Refresh(w);
      return 0;
    case EDM_GETUNDOCOUNT: return edmUndoSteps(st);
    case EDM_GETREDOCOUNT: return edmRedoSteps(st);
    case EDM_EMPTYUNDO: edmUndoClear(st); return 0;
    case EDM_COPY: edmCopy(st, true); return 0;
    case EDM_PASTE: edmPaste(st); return 0;
    case EDM_CLEAR: edmClear(st, wParam != 0, lParam != 0); return 0;
    case EDM_GETTEXT: return OnGetText(w, wParam, lParam);
    case EDM_GETTEXTLENGTH: return st.textLength;
    case EDM_GETLINELENGTH:
      // The line is 1-based and clamped: 0 or less gives the first line's length, a number past
      // the text the last line's.
      return edmLineLength(st, std::clamp(I(wParam), 1, st.lastLine + 1) - 1);
    case EDM_SETSEL: edmSetSel(st, I(wParam), I(lParam)); return 0;
    case EDM_SELECTLINE: edmSelectLine(st, I(wParam), lParam != 0); return 0;
    case EDM_DESELECT: edmDeselect(st, wParam != 0); return 0;
    case EDM_REPLACESEL:
      // A null text pointer does nothing.
      if (wParam) edmReplaceSel(st, reinterpret_cast<const char*>(wParam), lParam != 0);
      return 0;
    case EDM_REFRESH: Refresh(w, lParam != 0); return 0;
    case EDM_SETMODIFY: st.modified = I(wParam); return 0;
    case EDM_GETMODIFY: return st.modified;
    // The bookmark messages take their line from lParam.
    case EDM_TOGGLEBOOKMARK: edmToggleBookmark(st, I(lParam)); return 0;
    case EDM_CLEARBOOKMARKS:
      edmClearBookmarks(st);
      Refresh(w);
      return 0;
    case EDM_SETBOOKMARKCOLOR:
      SetBookmarkColour(w, static_cast<COLORREF>(wParam));
      if (lParam) Refresh(w);
      return 0;
    case EDM_NEXTBOOKMARK: edmNextBookmark(st, I(lParam)); return 0;
    case EDM_PREVBOOKMARK: edmPrevBookmark(st, I(lParam)); return 0;
    case EDM_GETBOOKMARKCOUNT: return edmBookmarkCount(st);
    case EDM_ISBOOKMARK: return edmIsBookmark(st, I(lParam)) ? 1 : 0;
    default: handled = false; return 0;
  }
}

// The highlight's modes are the search's.
static_assert(EDMHL_ALLWORDS == kMatchAllWords && EDMHL_ANYWORD == kMatchAnyWord &&
              EDMHL_EXACT == kMatchExact);

// The words of EDM_SETHIGHLIGHT: zero-terminated strings up to an empty one.
std::vector<std::string> HighlightWords(LPARAM list) {
  std::vector<std::string> words;
  // Each step moves past the last word and its NUL; the loop ends at the empty string or a null
  // list, so "bloat\0cake\0\0" yields two words.
  for (const char* p = reinterpret_cast<const char*>(list); p && *p; p += words.back().size() + 1)
    words.emplace_back(p);
  return words;
}

// The highlighted hits (540 .. 544). The layer is painted at the next paint; nothing scrolls.
LRESULT OnHighlightMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) {
  EdmState& st = w.st;
  switch (message) {
    case EDM_SETHIGHLIGHT: {
      const int32_t hits = edmSetHighlight(st, HighlightWords(lParam), I(wParam));
      // The changing messages repaint; the get messages below only read.
      w.Repaint(false);
      return hits;
    }
    case EDM_CLEARHIGHLIGHT:
      edmClearHighlight(st);
      w.Repaint(false);
      return 0;
    case EDM_SETHIGHLIGHTRANGE: {
      const int32_t hits = edmSetHighlightRange(st, I(wParam), I(lParam));
      w.Repaint(false);
      return hits;
    }
    case EDM_GETHIGHLIGHTCOUNT: return edmHighlightCount(st);
    case EDM_GETHIGHLIGHTHIT: {
      int32_t offset = 0, length = 0;
      if (!edmHighlightHit(st, I(wParam), offset, length)) return -1;
      // The length is written only when the host gave an address for it.
      if (lParam) *reinterpret_cast<LONG*>(lParam) = length;
      return offset;
    }
    default: handled = false; return 0;
  }
}

// The standard messages of edit controls and the clipboard.
LRESULT OnStandardMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam,
                          bool& handled) {
  EdmState& st = w.st;
  switch (message) {
    // Unlike EDM_COPY, WM_COPY with nothing selected leaves the clipboard alone.
    case WM_COPY: edmCopy(st, false); return 0;
    case WM_CUT: edmCut(st); return 0;
    case WM_PASTE: edmPaste(st); return 0;
    case WM_CLEAR: edmClear(st, false, true); return 0;
    case WM_UNDO:
    case EM_UNDO:
      edmUndo(st);
      w.Repaint(false);
      return 0;
    // Any non-zero result means true; -1 is returned while undo steps exist.
    case EM_CANUNDO: return edmUndoSteps(st) > 0 ? -1 : 0;
    case EM_SETSEL:
      edmSetSel(st, I(wParam), I(lParam));
      Refresh(w);
      return 0;
    default: handled = false; return 0;
  }
}

}  // namespace

// The standard messages are tried first; they and the EDM_ handlers set handled to false for a
// number they do not know. Numbers below WM_USER or from EDMN_UPDATE up are left to the caller.
// The rest are routed by their offset from WM_USER: below 180 text messages, below 400 options and
// colours, 540 .. 544 the highlight, 550 and 551 the UTF-8 mode, the rest (400 .. 599) the
// position messages.
LRESULT OnEdmHostMessage(EdmWindow& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  LRESULT result = OnStandardMessage(w, message, wParam, lParam, handled);
  if (handled || message < WM_USER || message >= EDMN_UPDATE) return result;
  // handled is set again because the standard handler cleared it for this message.
  handled = true;
  const UINT n = message - WM_USER;
  if (n < 180) return OnTextMessage(w, message, wParam, lParam, handled);
  if (n < 400) return OnOptionMessage(w, message, wParam, lParam, handled);
  if (message >= EDM_SETHIGHLIGHT && message <= EDM_GETHIGHLIGHTHIT)
    return OnHighlightMessage(w, message, wParam, lParam, handled);
  if (message == EDM_SETUTF8MODE) {
    SetEdmUtf8Mode(w, wParam != 0);
    return 0;
  }
  if (message == EDM_GETUTF8MODE) return w.st.utf8Mode;
  return OnPositionMessage(w, message, wParam, lParam, handled);
}

}  // namespace sorvane
