// What each key does (WM_KEYDOWN): navigation with and without Shift and Ctrl, deletion,
// the Insert key, the lock keys and the F2 bookmark keys; scroll-lock mode turns the
// navigation keys into view scrolls.
#pragma once

#include <cstdint>

#include "controls/edit/edit_state.h"

namespace sorvane {

// key: virtual-key code; lParam: the message's, only tested for being non-zero.
void edmKeyDown(EdmState& st, int32_t key, int32_t lParam);

}  // namespace sorvane
