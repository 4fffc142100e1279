// File on POSIX systems (the native builds of the portable core, its tests and its tools).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/file.h"

namespace sorvane {

namespace {

intptr_t OpenPath(const std::string& path, int flags) {
  int fd;
  do {
    // open is retried when a signal interrupts it; O_CLOEXEC keeps the descriptor out of programs
    // this process starts, and mode 0644 applies only when O_CREAT makes a new file.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -1 : fd;
}

int Fd(intptr_t handle) { return static_cast<int>(handle); }

std::string WithoutTrailingSeparator(const std::string& path) {
  // At least one character is kept, so "/" stays "/" instead of becoming an empty path; "a/b//"
  // becomes "a/b".
  std::string p = path;
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

bool Stat(const std::string& path, struct stat* st) {
  // An empty path gives false without calling stat.
  return !path.empty() && ::stat(WithoutTrailingSeparator(path).c_str(), st) == 0;
}

}  // namespace

File File::OpenForReading(const std::string& path) {
  File file(OpenPath(path, O_RDONLY));
  struct stat st;
  // A folder opens for reading on POSIX systems; it is no file to read.
  if (file.IsOpen() && (::fstat(Fd(file.handle_), &st) != 0 || S_ISDIR(st.st_mode))) file.Close();
  return file;
}

File File::OpenForAppending(const std::string& path) {
  return File(OpenPath(path, O_WRONLY | O_APPEND | O_CREAT));
}

File File::CreateForWriting(const std::string& path) {
  return File(OpenPath(path, O_WRONLY | O_CREAT | O_TRUNC));
}

void File::Close() {
  // The remembered position belongs to the descriptor being closed, so it is dropped even when the
  // File was already closed.
  position_ = -1;
  if (IsOpen()) ::close(Fd(handle_));
  handle_ = kClosed;
}

int64_t File::Size() const {
  struct stat st;
  return IsOpen() && ::fstat(Fd(handle_), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

int64_t File::ReadAt(int64_t position, void* buffer, size_t count) const {
  // pread leaves the descriptor's own offset alone, yet the remembered position is reset as by
  // every call other than ReadFrom.
  position_ = -1;
  if (!IsOpen() || position < 0) return -1;
  ssize_t got;
  do {
    // pread reads at the given offset in one call without a separate seek; a negative POSITION was
    // refused above, before the cast to off_t.
    got = ::pread(Fd(handle_), buffer, count, static_cast<off_t>(position));
  } while (got < 0 && errno == EINTR);
  return got;
}

int64_t File::Read(void* buffer, size_t count) {
  position_ = -1;
  if (!IsOpen()) return -1;
  ssize_t got;
  do {
    got = ::read(Fd(handle_), buffer, count);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool File::Seek(int64_t position) {
  position_ = -1;
  return IsOpen() && position >= 0 &&
         ::lseek(Fd(handle_), static_cast<off_t>(position), SEEK_SET) == position;
}

bool File::WriteAll(std::string_view bytes) {
  position_ = -1;
  if (!IsOpen()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(Fd(handle_), bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is tried again; a write that took 0 bytes is a failure,
    // which keeps the loop from spinning forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// fsync returns only when the data has reached the device, which the ordering of index lines and
// text relies on.
bool File::Flush() { return IsOpen() && ::fsync(Fd(handle_)) == 0; }

bool File::Truncate(int64_t size) {
  position_ = -1;
  return IsOpen() && size >= 0 && ::ftruncate(Fd(handle_), static_cast<off_t>(size)) == 0;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return Stat(path, &st);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return Stat(path, &st) && S_ISDIR(st.st_mode);
}

int64_t FileSize(const std::string& path) { return StampOf(path).size; }

FileStamp StampOf(const std::string& path) {
  struct stat st;
  FileStamp stamp;
  // A folder gets the default stamp, so FileSize gives -1 for it just as for a missing path.
  if (!Stat(path, &st) || S_ISDIR(st.st_mode)) return stamp;
  stamp.size = static_cast<int64_t>(st.st_size);
  // Wine turns a file's time into a Windows one the same way: whole ticks, from 1601.
  constexpr int64_t kTicksFrom1601To1970 = 116444736000000000;
  // Seconds become 100-ns ticks and the nanoseconds are cut to whole ticks: 1 s and 550 ns after
  // 1970 give 10000000 + 5 + kTicksFrom1601To1970.
  stamp.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 10000000 + st.st_mtim.tv_nsec / 100 +
                   kTicksFrom1601To1970;
  return stamp;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  // On POSIX, rename replaces an existing TO in one step.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// errno is read only when unlink failed; a missing file counts as removed.
bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

char PathSeparator() { return '/'; }

}  // namespace sorvane
