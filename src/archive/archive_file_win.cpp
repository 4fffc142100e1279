// Archive files opened for one operation.
#include "archive/archive_file_win.h"

#include <algorithm>
#include <new>

namespace sorvane {

namespace {

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

ArchiveFile ArchiveFile::ForReading(const std::string& path) {
  // Other handles may still read and write the file while it is open for reading.
  return ArchiveFile(Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
}

ArchiveFile ArchiveFile::ForAppending(const std::string& path) {
  // Append-only access puts every write at the end of the file.
  return ArchiveFile(Open(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS));
}

ArchiveFile ArchiveFile::ForWriting(const std::string& path) {
  // No sharing: nobody else can open the file while it is being rewritten.
  return ArchiveFile(Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS));
}

ArchiveFile::~ArchiveFile() {
  if (IsOpen()) CloseHandle(handle_);
}

int64_t ArchiveFile::Size() const {
  LARGE_INTEGER size;
  // A closed handle or a failed query gives -1, which the readers refuse.
  return IsOpen() && GetFileSizeEx(handle_, &size) ? size.QuadPart : -1;
}

bool ArchiveFile::ReadInto(std::string* bytes) const {
  size_t done = 0;
  while (done < bytes->size()) {
    // Reads go in pieces of at most 1 << 24 bytes, so each count fits a DWORD.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes->size() - done, 1u << 24));
    DWORD got = 0;
    if (!ReadFile(handle_, &(*bytes)[done], want, &got, nullptr)) return false;
    // A zero count is the end of the file; the string is then cut to the bytes read.
    if (got == 0) break;
    done += got;
  }
  bytes->resize(done);
  return true;
}

bool ArchiveFile::ReadAll(std::string* bytes) const {
  const int64_t size = Size();
  // A size a string cannot hold is refused before anything is allocated.
  if (size < 0 || static_cast<uint64_t>(size) > bytes->max_size()) return false;
  try {
    bytes->assign(static_cast<size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  return ReadInto(bytes);
}

std::string ArchiveFile::ReadRange(int64_t offset, int64_t length) const {
  std::string bytes;
  const int64_t size = Size();
  // Offset 1 is the first byte; an offset equal to the size reads only the last byte.
  if (offset < 1 || length <= 0 || size < 0 || offset > size) return bytes;
  // Size 100, offset 91, length 50: count is 100 - 90 = 10.
  const int64_t count = std::min(length, size - (offset - 1));
  LARGE_INTEGER position;
  position.QuadPart = offset - 1;
  if (static_cast<uint64_t>(count) > bytes.max_size() ||
      !SetFilePointerEx(handle_, position, nullptr, FILE_BEGIN))
    return bytes;
  try {
    bytes.assign(static_cast<size_t>(count), '\0');
  } catch (const std::bad_alloc&) {
    return std::string();
  }
  // A failed read gives an empty string, as every refused range does.
  if (!ReadInto(&bytes)) bytes.clear();
  return bytes;
}

bool ArchiveFile::WriteAll(const std::string& bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    DWORD written = 0;
    // A write that reports zero bytes counts as a failure, so the loop cannot run forever.
    if (!WriteFile(handle_, bytes.data() + done, want, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace sorvane
