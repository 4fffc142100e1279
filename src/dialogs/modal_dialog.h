// Running the program's dialogs modally over their owner.
#pragma once

#include <windows.h>

namespace sorvane {

// Runs DIALOG until it is destroyed, with OWNER disabled meanwhile.
void RunModalOver(HWND owner, HWND dialog);

// Ends such a run: the owner gets its input back first, so that it is the window activated
// when the dialog goes.
void EndModalDialog(HWND dialog);

}  // namespace sorvane
