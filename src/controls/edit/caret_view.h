// Caret, selection and view arithmetic: collapsing the selection, following the caret,
// moving it, the refresh, the word boundary rule, the layout from the client size and the
// scroll-bar requests. The window layer paints and forwards; this decides the numbers.
#pragma once

#include <cstdint>

#include "controls/edit/edit_state.h"

namespace sorvane {

// EDM_DESELECT: anchor and end onto the caret.
void edmDeselect(EdmState& st, bool repaintNow);
// Brings caret and selection fields that the host stored unchecked back into the text (a free
// caret may stay past its line end, within kMaxFreeColumn).
void edmKeepCaretInside(EdmState& st);
// EDM_ENSUREVISIBLE: vertical follow of the caret, no repaint.
void edmEnsureVisible(EdmState& st);
// Horizontal follow of the caret; true when hScroll changed.
bool edmFollowCaretHorizontally(EdmState& st);
// EDM_MOVECARET: moves the caret, extending the selection while Shift is held.
void edmMoveCaret(EdmState& st, int32_t col, int32_t line);
// EDM_REFRESH: scroll into view, caret, repaint, scroll bars, EDMN_UPDATE.
void edmRefresh(EdmState& st, bool takeFocus);
// EDM_SETSEL: start < 0 removes the selection, end < 0 selects everything.
void edmSetSel(EdmState& st, int32_t start, int32_t end);
// EDM_SETCARETPOS.
void edmSetCaretPos(EdmState& st, int32_t offset);
// EDM_SETTOPLINE without the refresh.
void edmSetTopLine(EdmState& st, int32_t line);

// The word boundary rule of word-wise moves; the caller has already stepped one column.
int32_t edmWordEdge(const EdmState& st, bool backward, int32_t col, int32_t line);
bool edmIsWordDelimiter(unsigned char c);

// Cell metrics from a font's average character width and height.
void edmSetMetrics(EdmState& st, int32_t aveCharWidth, int32_t height);
// Layout after a resize; false while no font has been measured.
bool edmLayout(EdmState& st, int32_t clientWidth, int32_t clientHeight, int32_t scrollBarWidth);
// A horizontal page: a third of the visible columns, rounded.
int32_t edmHorizontalPage(const EdmState& st);
// WM_VSCROLL; false for the codes that only end a thumb drag.
bool edmVScroll(EdmState& st, int32_t code, int32_t trackPos);
// WM_HSCROLL; false when the view does not move.
bool edmHScroll(EdmState& st, int32_t code, int32_t thumbPos);
void edmMouseWheel(EdmState& st, int32_t delta, bool middleButton);

}  // namespace sorvane
