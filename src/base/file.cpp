// The parts of File that are the same on every system.
#include "base/file.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace sorvane {

// The handle is closed before taking OTHER's, and OTHER is set to kClosed so that its destructor
// leaves the handle alone; a self-move is skipped, since Close would shut the very handle being
// kept.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    position_ = other.position_;
    other.handle_ = kClosed;
  }
  return *this;
}

// The Seek is skipped only when the last ReadFrom ended exactly at POSITION: ReadFrom(0, buf, 100)
// on a 60-byte file reads 60, stops at the 0 that follows and records 60, so ReadFrom(60, ...)
// goes straight to Read.
int64_t File::ReadFrom(int64_t position, void* buffer, size_t count) {
  if (position_ != position && !Seek(position)) return -1;
  size_t done = 0;
  // Read may return fewer bytes than asked (on Windows at most one piece a call), so it is called
  // until COUNT bytes arrive or the end of the file answers 0.
  while (done < count) {
    const int64_t got = Read(static_cast<char*>(buffer) + done, count - done);
    if (got < 0) return -1;  // the position is forgotten
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  // Every Read above reset position_ to -1, so it is set again only here, after the whole read
  // succeeded.
  position_ = position + static_cast<int64_t>(done);
  return static_cast<int64_t>(done);
}

namespace {

// Fills BYTES (already sized) from 0-based POSITION; false on a read error. A file that turns
// out shorter than BYTES leaves BYTES cut to what was there.
bool ReadInto(const File& file, int64_t position, std::string* bytes) {
  // ReadAt is used rather than Read, so the file's current position plays no part; the loop covers
  // reads that return fewer bytes than asked.
  size_t done = 0;
  while (done < bytes->size()) {
    const int64_t got = file.ReadAt(position + static_cast<int64_t>(done), &(*bytes)[done],
                                    bytes->size() - done);
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes->resize(done);
  return true;
}

bool Allocate(std::string* bytes, uint64_t size) {
  // Checked before the cast so that a size beyond what a size_t can hold on a 32-bit build is
  // refused instead of cut short; running out of memory gives false instead of an exception.
  if (size > bytes->max_size()) return false;
  try {
    bytes->assign(static_cast<size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace

bool File::ReadAll(std::string* bytes) const {
  const int64_t size = Size();
  if (size < 0 || !Allocate(bytes, static_cast<uint64_t>(size))) return false;
  return ReadInto(*this, 0, bytes);
}

std::string File::ReadRange(int64_t offset, int64_t length) const {
  std::string bytes;
  const int64_t size = Size();
  // OFFSET is 1-based, so 1 is the first byte; a size of -1 (unknown) or a start past the end
  // gives nothing.
  if (offset < 1 || length <= 0 || size < 0 || offset > size) return bytes;
  // Clipped to the bytes that exist: size 10, offset 8, length 5 gives min(5, 10 - 7) = 3 bytes,
  // read from 0-based 7.
  const int64_t count = std::min(length, size - (offset - 1));
  // On either failure the result is emptied, so the caller cannot tell a failed read from a range
  // outside the file.
  if (!Allocate(&bytes, static_cast<uint64_t>(count)) || !ReadInto(*this, offset - 1, &bytes))
    bytes.clear();
  return bytes;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  File file = File::OpenForReading(path);
  return file.IsOpen() && file.ReadAll(bytes);
}

std::string TemporaryNameFor(const std::string& path) { return path + ".new"; }

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const std::string temporary = TemporaryNameFor(path);
  bool ok;
  {
    File file = File::CreateForWriting(temporary);
    ok = file.IsOpen() && file.WriteAll(bytes) && file.Flush();
  }
  // The rename happens only after the bytes were written and flushed, so PATH never points at a
  // part-written file.
  ok = ok && RenameReplacing(temporary, path);
  if (!ok) RemoveFile(temporary);
  return ok;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty FOLDER gets no separator and yields NAME alone; JoinPath("a", "b") is "a/b" on POSIX
  // and "a\b" on Windows.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += PathSeparator();
  path += name;
  return path;
}

}  // namespace sorvane
