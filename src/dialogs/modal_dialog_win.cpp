// Running the program's dialogs modally over their owner.
#include "dialogs/modal_dialog.h"

#include "ui/message_pump.h"

namespace sorvane {

void RunModalOver(HWND owner, HWND dialog) {
  if (!dialog) return;
  if (owner) EnableWindow(owner, FALSE);
  RunModalLoop(dialog, nullptr);
  if (owner) EnableWindow(owner, TRUE);
}

void EndModalDialog(HWND dialog) {
  if (HWND owner = GetWindow(dialog, GW_OWNER)) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
}

}  // namespace sorvane
