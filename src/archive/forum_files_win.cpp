// File look-ups of the archive store through FindFirstFile.
#include <windows.h>


#include "app/app_state.h"
#include "archive/archive_file_win.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_files.h"

namespace sorvane {

namespace {

bool FindEntry(std::string path, WIN32_FIND_DATAA* found) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (path.empty()) return false;
  HANDLE search = FindFirstFileA(path.c_str(), found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

}  // namespace

bool FileExists(const std::string& path) {
  WIN32_FIND_DATAA found;
  return FindEntry(path, &found);
}

uint32_t FileSizeOf(const std::string& path) {
  WIN32_FIND_DATAA found;
  if (!FindEntry(path, &found)) return 0;
  return found.nFileSizeLow;
}

std::string ForumIndexPath(int forum) { return g_app.ProgramDir + ForumIndexFileName(forum); }

std::string ForumDataPath(int forum) { return g_app.ProgramDir + ForumDataFileName(forum); }

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  ArchiveFile file = ArchiveFile::ForReading(path);
  return file.IsOpen() && file.ReadAll(bytes);
}

bool ReadFileRange(const std::string& path, int64_t offset, int64_t length, std::string* bytes) {
  ArchiveFile file = ArchiveFile::ForReading(path);
  if (!file.IsOpen()) return false;
  *bytes = file.ReadRange(offset, length);
  return true;
}

int32_t MarkedDataSize() {
  uint32_t total = 0;
  for (int n = 1; n <= kForumCount; ++n) {
    if (SendMessageA(g_app.ForumList, LB_GETITEMDATA, n - 1, 0) == 0) continue;
    std::string path = ForumDataPath(n).substr(0, MAX_PATH - 1);
    if (FileExists(path)) total += FileSizeOf(path);
  }
  return static_cast<int32_t>(total);
}

}  // namespace sorvane
