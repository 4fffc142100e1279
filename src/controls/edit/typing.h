// Typed characters (WM_CHAR): Ctrl commands, Tab and Shift+Tab, Enter with automatic
// indentation, Escape, inserting and overwriting; the block commands that rewrite whole
// lines; the case and code-page conversions of the selection; word and procedure selection.
#pragma once

#include <cstdint>

#include "controls/edit/edit_state.h"

namespace sorvane {

void edmChar(EdmState& st, int32_t code);
// command: BlockCommand; sortKind: SortKind, used by the sort.
void edmBlockCommand(EdmState& st, int32_t sortKind, int32_t command);
// action: one of the case actions (6 to 9) or the code-page actions (26, 27).
void edmConvertSelection(EdmState& st, int32_t action);
void edmSelectWord(EdmState& st);
void edmSelectProcedure(EdmState& st);

}  // namespace sorvane
