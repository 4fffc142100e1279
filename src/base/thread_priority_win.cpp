// Thread priority on Windows.
#include <windows.h>

#include "base/thread_priority.h"

namespace sorvane {

bool LowerThisThreadsPriority() {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) != 0;
}

}  // namespace sorvane
