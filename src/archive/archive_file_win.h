// An archive file opened for one operation and closed with it: reading whole or by range
// (never past the end, never more than memory allows), appending and rewriting.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace sorvane {

class ArchiveFile {
 public:
  static ArchiveFile ForReading(const std::string& path);
  static ArchiveFile ForAppending(const std::string& path);  // created when missing
  static ArchiveFile ForWriting(const std::string& path);    // created or emptied

  ArchiveFile(ArchiveFile&& other) noexcept : handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
  }
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;
  ArchiveFile& operator=(ArchiveFile&&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  int64_t Size() const;  // -1 when unknown

  // The whole file; false when it cannot be read or does not fit in memory.
  bool ReadAll(std::string* bytes) const;
  // Up to LENGTH bytes from 1-based OFFSET with one seek and one read: only the bytes that
  // exist, none for a range that starts outside the file or cannot be held in memory.
  std::string ReadRange(int64_t offset, int64_t length) const;
  // Writes all of BYTES at the current position; false when any of it was not written.
  bool WriteAll(const std::string& bytes) const;

 private:
  explicit ArchiveFile(HANDLE handle) : handle_(handle) {}
  bool ReadInto(std::string* bytes) const;

  HANDLE handle_;
};

}  // namespace sorvane
