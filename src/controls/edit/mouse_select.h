// What the mouse does to the text: client points to text positions, clicks, margin line
// selection, double-click word and block selection, drag selection and moving selected text
// by drag and drop. The window layer captures the mouse, runs the timers and sets cursors.
#pragma once

#include <cstdint>

#include "controls/edit/edit_state.h"

namespace sorvane {

// Points left of textOriginX - 2 are over the margin.
bool edmIsOverText(const EdmState& st, int32_t x);
// Column nearest to x (at least 0, confined to the line when confineCaret is on) and the line
// under y, kept within the view and the text.
void edmPointToText(const EdmState& st, int32_t x, int32_t y, int32_t& col, int32_t& line);

// Left button down at (x, y); false when it went down on a draggable selection (the caret then
// marks a possible drop point and nothing else changes).
bool edmMouseDown(EdmState& st, int32_t x, int32_t y, bool shift);
// Left double-click: word (over the text) or block (over the margin) selection.
void edmMouseDoubleClick(EdmState& st, int32_t x, int32_t y);
// Mouse move without a button while drag and drop is on: sets overSelection when the point lies
// on the selection; returns it.
bool edmMouseHover(EdmState& st, int32_t x, int32_t y);
// Mouse move with the left button held; clientHeight tells points below the window; wordDrag
// extends a word selection to whole words. Returns true when selected text is being dragged
// over the text.
bool edmMouseDrag(EdmState& st, int32_t x, int32_t y, int32_t clientHeight, bool wordDrag);
// Left button up; dragged: the mouse moved while selected text was held. Ends the mouse mode.
void edmMouseUp(EdmState& st, bool dragged);
// Moves the selection to the drop point (col, line) as one undo step; false (and nothing
// changes) when the point lies inside the selection.
bool edmDropSelection(EdmState& st, int32_t col, int32_t line);

}  // namespace sorvane
