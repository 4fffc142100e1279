// The main window's accelerator table; the first entry for a key wins.
#include <windows.h>

#include "ui/control_ids.h"
#include "app/main_window.h"

namespace sorvane {

HACCEL CreateMainAccelerators() {
  const BYTE ctrl = FVIRTKEY | FCONTROL;
  ACCEL table[] = {
      {ctrl, 'A', IDM_SELECT_ALL},
      {ctrl, 'C', IDM_COPY_ALL},
      {ctrl, 'C', IDM_COPY},
      {ctrl, 'G', IDM_GRIDLINES},
      {ctrl, 'V', IDM_PASTE},
      {ctrl, 'X', IDM_CUT},
      {ctrl, 'Y', IDM_REDO},
      {ctrl, 'W', IDC_WORDWRAP},
      {ctrl, 'Z', IDM_UNDO},
      {FVIRTKEY, VK_F3, IDC_FIND_IN_TEXT},
      {FVIRTKEY, VK_F5, IDC_FIND},
      {FVIRTKEY, VK_F7, IDM_THREAD_VIEW},
      {ctrl, 'B', IDM_ADD_FAVORITE},
      {ctrl, 'D', IDM_DELETE_FAVORITE},
      {ctrl, 'P', IDM_PRINT},
      {ctrl, 'I', IDM_IMPORT},
      {FVIRTKEY | FSHIFT, VK_F3, IDM_FIND_PREVIOUS},
      // Topic to topic from the viewer, the list or the query box. Alt+Down would open the
      // query box's history; the viewer gives Ctrl no meaning with Up and Down.
      {ctrl, VK_DOWN, IDM_NEXT_TOPIC},
      {ctrl, VK_UP, IDM_PREVIOUS_TOPIC},
  };
  return CreateAcceleratorTableA(table, sizeof table / sizeof table[0]);
}

}  // namespace sorvane
