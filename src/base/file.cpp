// The parts of File that are the same on every system.
#include "base/file.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace sorvane {

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = kClosed;
  }
  return *this;
}

MappedView& MappedView::operator=(MappedView&& other) noexcept {
  if (this != &other) {
    Unmap();
    data_ = other.data_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

MappedView MappedView::Of(const File& file) {
  const int64_t size = file.Size();
  if (size <= 0 || static_cast<uint64_t>(size) > SIZE_MAX) return MappedView();
  return Of(file, 0, static_cast<size_t>(size));
}

FileWindows::FileWindows(File file, size_t windowBytes) : file_(std::move(file)) {
  size_ = std::max<int64_t>(file_.Size(), 0);
  const auto alignment = static_cast<size_t>(MappedView::Granularity());
  windowBytes_ = std::max(alignment, (windowBytes + alignment - 1) / alignment * alignment);
}

bool FileWindows::Bytes(int64_t position, size_t length, std::string& scratch,
                        std::string_view& out) {
  if (position < 0 || position > size_ || static_cast<uint64_t>(size_ - position) < length)
    return false;
  if (length == 0) {
    out = std::string_view();
    return true;
  }
  const auto window = static_cast<int64_t>(windowBytes_);
  const int64_t begin = position - position % window;
  if (position + static_cast<int64_t>(length) <= begin + window) {
    Window* held = nullptr;
    Window* oldest = &windows_[0];
    for (Window& w : windows_) {
      if (w.view.IsMapped() && w.begin == begin) held = &w;
      if (w.used < oldest->used) oldest = &w;
    }
    if (!held) {
      // The least recently used window goes first, so that two windows are never held for
      // one place.
      oldest->view = MappedView();
      oldest->view = MappedView::Of(file_, begin, windowBytes_);
      oldest->begin = begin;
      if (oldest->view.IsMapped()) held = oldest;
    }
    if (held) {
      held->used = ++clock_;
      out = held->view.Bytes().substr(static_cast<size_t>(position - begin), length);
      if (out.size() == length) return true;
    }
  }
  // Across a window's edge, or where no window could be mapped: read.
  try {
    scratch.resize(length);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  size_t done = 0;
  while (done < length) {
    const int64_t got = file_.ReadAt(position + static_cast<int64_t>(done), &scratch[done],
                                     length - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  out = scratch;
  return true;
}

namespace {

// Fills BYTES (already sized) from 0-based POSITION; false on a read error. A file that turns
// out shorter than BYTES leaves BYTES cut to what was there.
bool ReadInto(const File& file, int64_t position, std::string* bytes) {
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
  if (offset < 1 || length <= 0 || size < 0 || offset > size) return bytes;
  const int64_t count = std::min(length, size - (offset - 1));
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
  ok = ok && RenameReplacing(temporary, path);
  if (!ok) RemoveFile(temporary);
  return ok;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += PathSeparator();
  path += name;
  return path;
}

}  // namespace sorvane
