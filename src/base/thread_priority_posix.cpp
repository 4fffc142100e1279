// Thread priority on POSIX systems: the thread's nice value, where the system keeps one per
// thread (Linux); elsewhere nothing changes.
#include "base/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace sorvane {

bool LowerThisThreadsPriority() {
#if defined(__linux__)
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  return ::setpriority(PRIO_PROCESS, thread, 10) == 0;
#else
  return false;
#endif
}

}  // namespace sorvane
