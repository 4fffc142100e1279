// File on Windows: the kernel's file functions with ANSI paths.
#include <windows.h>

#include <algorithm>

#include "base/file.h"

namespace sorvane {

namespace {

// The handle is kept as an integer in File; this turns it back into a HANDLE.
HANDLE H(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

intptr_t OpenPath(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  // No security attributes and no template file; INVALID_HANDLE_VALUE is mapped to -1 so that
  // IsOpen's test against kClosed works on both systems.
  HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(h);
}

std::string WithoutTrailingSeparator(const std::string& path) {
  // At least one character is kept; "C:\dir\" becomes "C:\dir", which GetFileAttributesExA is then
  // given.
  std::string p = path;
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  // An empty path is refused before the system call; GetFileExInfoStandard fills size, attributes
  // and times in one query.
  return !path.empty() &&
         GetFileAttributesExA(WithoutTrailingSeparator(path).c_str(), GetFileExInfoStandard, data);
}

// Reads and writes go in pieces a DWORD can count.
constexpr size_t kPiece = size_t{1} << 24;

}  // namespace

File File::OpenForReading(const std::string& path) {
  // Others may go on reading, writing, or replacing the file while it is read.
  return File(OpenPath(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       OPEN_EXISTING));
}

File File::OpenForAppending(const std::string& path) {
  // FILE_APPEND_DATA without write access makes every write go to the end; others may read the
  // file but not write or delete it while it is open.
  return File(OpenPath(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS));
}

File File::CreateForWriting(const std::string& path) {
  // CREATE_ALWAYS empties an existing file; sharing 0 keeps everyone else out until it is closed.
  return File(OpenPath(path, GENERIC_WRITE, 0, CREATE_ALWAYS));
}

void File::Close() {
  // The remembered position belongs to this handle, so it is dropped even when the File was
  // already closed.
  position_ = -1;
  if (IsOpen()) CloseHandle(H(handle_));
  handle_ = kClosed;
}

// Asks the open handle for its size, so a file that grew since it was opened reports its new size.
int64_t File::Size() const {
  LARGE_INTEGER size;
  return IsOpen() && GetFileSizeEx(H(handle_), &size) ? size.QuadPart : -1;
}

int64_t File::ReadAt(int64_t position, void* buffer, size_t count) const {
  // The remembered position is reset as by every call other than ReadFrom; a negative POSITION is
  // refused before being split into two halves.
  position_ = -1;
  if (!IsOpen() || position < 0) return -1;
  OVERLAPPED at = {};
  // The 64-bit offset is split into two DWORD halves: position 0x100000010 gives Offset 0x10 and
  // OffsetHigh 1.
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(position));
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  DWORD got = 0;
  // Asks for at most one piece, so a large COUNT gets a short read that the callers' loops
  // continue; reading at the end of the file is reported as 0, not as a failure.
  if (!ReadFile(H(handle_), buffer, static_cast<DWORD>(std::min(count, kPiece)), &got, &at))
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return got;
}

int64_t File::Read(void* buffer, size_t count) {
  position_ = -1;
  if (!IsOpen()) return -1;
  DWORD got = 0;
  // No OVERLAPPED, so the handle's own file pointer is used and moved on past the bytes read.
  if (!ReadFile(H(handle_), buffer, static_cast<DWORD>(std::min(count, kPiece)), &got, nullptr))
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return got;
}

bool File::Seek(int64_t position) {
  position_ = -1;
  LARGE_INTEGER to;
  to.QuadPart = position;
  // The move is from the start of the file; the new position itself is not asked for.
  return IsOpen() && position >= 0 && SetFilePointerEx(H(handle_), to, nullptr, FILE_BEGIN);
}

bool File::WriteAll(std::string_view bytes) {
  position_ = -1;
  if (!IsOpen()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // Writes one piece at a time so the count fits a DWORD.
    const DWORD want = static_cast<DWORD>(std::min(bytes.size() - done, kPiece));
    DWORD written = 0;
    // A failed call or 0 bytes written ends the loop with false, which keeps it from spinning
    // forever.
    if (!WriteFile(H(handle_), bytes.data() + done, want, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

// FlushFileBuffers writes the system's cached data for this handle to the disk before returning.
bool File::Flush() { return IsOpen() && FlushFileBuffers(H(handle_)); }

bool File::Truncate(int64_t size) {
  position_ = -1;
  LARGE_INTEGER to;
  to.QuadPart = size;
  // The file ends where the file pointer stands, so the pointer is moved to SIZE first; it stays
  // there afterwards.
  return IsOpen() && size >= 0 && SetFilePointerEx(H(handle_), to, nullptr, FILE_BEGIN) &&
         SetEndOfFile(H(handle_));
}

bool FileExists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return Attributes(path, &data);
}

bool IsFolder(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return Attributes(path, &data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t FileSize(const std::string& path) { return StampOf(path).size; }

FileStamp StampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  // A folder gets the default stamp, so FileSize gives -1 for it just as for a missing path.
  if (!Attributes(path, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return stamp;
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
  stamp.size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                                    data.nFileSizeLow);
  // The last-write FILETIME already counts 100-ns ticks since 1601, so its halves are joined with
  // no conversion.
  stamp.modified = static_cast<int64_t>(
      (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  return stamp;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(const std::string& path) {
  // GetLastError is read only when the delete failed; a missing file counts as removed.
  return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

char PathSeparator() { return '\\'; }

}  // namespace sorvane
