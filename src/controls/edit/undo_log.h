// The two editing primitives that every text change goes through, and the undo log that
// records them: records, steps, undo, redo and the captions of the next step.
#pragma once

#include <cstdint>
#include <string>

#include "controls/edit/edit_state.h"

namespace sorvane {

// Inserts text at (col, line); the caller has placed the caret there.
void edmTxtInsert(EdmState& st, const std::string& text, int32_t col, int32_t line,
                  bool moveCaret, bool record, int32_t action);

enum DeleteMode : int32_t { kDeleteSelection = 0, kDeleteForward = 1, kDeleteBackward = 2 };
void edmTxtDelete(EdmState& st, int32_t mode, bool record, int32_t action);

void edmUndoAdd(EdmState& st, int32_t kind, int32_t action, const std::string& text,
                int32_t startCol, int32_t startLine, int32_t endCol, int32_t endLine);
// Makes the last record one step with the record before it, when the log has grown by two
// records since it held `countBefore`.
void edmUndoGroup(EdmState& st, int32_t countBefore);
void edmUndo(EdmState& st);
void edmRedo(EdmState& st);
void edmUndoClear(EdmState& st);
int32_t edmUndoSteps(const EdmState& st);
int32_t edmRedoSteps(const EdmState& st);
std::string edmUndoCaption(const EdmState& st, bool forUndo);
std::string edmActionName(int32_t action);
// The text a record carries in the log.
std::string edmUndoRecordText(const EdmState& st, int32_t index);

}  // namespace sorvane
