// File look-ups of the archive store through FindFirstFile.
#include <windows.h>

#include <algorithm>
#include <new>

#include "app/app_state.h"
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

namespace {

class FileHandle {
 public:
  explicit FileHandle(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

  int64_t Size() const {
    LARGE_INTEGER size;
    return GetFileSizeEx(handle_, &size) ? size.QuadPart : -1;
  }

 private:
  HANDLE handle_;
};

// Reads exactly bytes->size() bytes from the current position, in pieces ReadFile accepts.
bool ReadInto(HANDLE file, std::string* bytes) {
  size_t done = 0;
  while (done < bytes->size()) {
    DWORD want = static_cast<DWORD>(std::min<size_t>(bytes->size() - done, 1u << 24));
    DWORD got = 0;
    if (!ReadFile(file, &(*bytes)[done], want, &got, nullptr)) return false;
    if (got == 0) break;
    done += got;
  }
  bytes->resize(done);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  FileHandle file(path);
  if (!file.IsOpen()) return false;
  const int64_t size = file.Size();
  if (size < 0 || static_cast<uint64_t>(size) > bytes->max_size()) return false;
  try {
    bytes->assign(static_cast<size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  return ReadInto(file.Get(), bytes);
}

bool ReadFileRange(const std::string& path, int64_t offset, int64_t length, std::string* bytes) {
  FileHandle file(path);
  if (!file.IsOpen()) return false;
  bytes->clear();
  const int64_t size = file.Size();
  if (offset < 1 || length <= 0 || size < 0 || offset > size) return true;
  const int64_t available = size - (offset - 1);
  const int64_t count = std::min(length, available);
  LARGE_INTEGER position;
  position.QuadPart = offset - 1;
  if (!SetFilePointerEx(file.Get(), position, nullptr, FILE_BEGIN)) return true;
  try {
    bytes->assign(static_cast<size_t>(count), '\0');
  } catch (const std::bad_alloc&) {
    bytes->clear();
    return true;
  }
  if (!ReadInto(file.Get(), bytes)) bytes->clear();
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
