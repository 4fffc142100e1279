// Where the forum files of the open archive lie, and the size of the data the marked forums
// hold.
#include <windows.h>

#include <algorithm>

#include "app/app_state.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_files.h"
#include "base/file.h"

namespace sorvane {

std::string ForumIndexPath(int forum) { return g_app.ProgramDir + ForumIndexFileName(forum); }

std::string ForumDataPath(int forum) { return g_app.ProgramDir + ForumDataFileName(forum); }

int64_t MarkedDataSize() {
  int64_t total = 0;
  for (int n = 1; n <= kForumCount; ++n) {
    if (SendMessageA(g_app.ForumList, LB_GETITEMDATA, n - 1, 0) == 0) continue;
    total += std::max<int64_t>(FileSize(ForumDataPath(n)), 0);
  }
  return total;
}

}  // namespace sorvane
