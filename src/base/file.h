// Files, opened for one operation and closed with it. One class serves every reader and
// writer of the program: the archive's index and data files, the Favorites forum, the settings
// and the importer. Opening for reading never creates a file. The two implementations are
// file_posix.cpp (native builds) and file_win.cpp (Windows); paths are byte strings in the
// system's code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

class File {
 public:
  static File OpenForReading(const std::string& path);    // fails when missing
  static File OpenForAppending(const std::string& path);  // created when missing
  static File CreateForWriting(const std::string& path);  // created, or emptied

  File() = default;
  File(File&& other) noexcept : handle_(other.handle_), position_(other.position_) {
    other.handle_ = kClosed;
  }
  File& operator=(File&& other) noexcept;
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != kClosed; }
  void Close();

  // Size in bytes; -1 when unknown.
  int64_t Size() const;

  // The whole file; false when it cannot be read or does not fit in memory.
  bool ReadAll(std::string* bytes) const;

  // Up to LENGTH bytes from 1-based OFFSET with one read: only the bytes that exist, none for
  // a range that starts outside the file or cannot be held in memory.
  std::string ReadRange(int64_t offset, int64_t length) const;

  // Up to COUNT bytes from 0-based POSITION into BUFFER; the number read (0 at the end), or -1
  // when reading failed.
  int64_t ReadAt(int64_t position, void* buffer, size_t count) const;

  // Up to COUNT bytes from the current position into BUFFER, which moves on past them; the
  // number read (0 at the end), or -1. Where a file is read front to back this costs less than
  // ReadAt: under Wine a read at a given position is a round trip to its server.
  int64_t Read(void* buffer, size_t count);

  // Moves the current position to 0-based POSITION.
  bool Seek(int64_t position);

  // Up to COUNT bytes from 0-based POSITION into BUFFER, through Seek and Read: the seek is
  // left out where the last read ended there, so that reading a file in order costs a call a
  // read, and reading here and there two, both cheaper than a ReadAt under Wine. The number
  // read (fewer at the end), or -1 when reading failed.
  int64_t ReadFrom(int64_t position, void* buffer, size_t count);

  // Writes all of BYTES at the end (appending) or at the current position; false when any of
  // it was not written.
  bool WriteAll(std::string_view bytes);

  // Hands what was written to the disk before the caller goes on (an index line must never
  // reach the disk before the text it points at).
  bool Flush();

  // Cuts the file to SIZE bytes.
  bool Truncate(int64_t size);

 private:
  static constexpr intptr_t kClosed = -1;
  explicit File(intptr_t handle) : handle_(handle) {}

  intptr_t handle_ = kClosed;  // a file descriptor or a HANDLE
  // Where ReadFrom left the file's position; -1 when unknown (every other call forgets it).
  mutable int64_t position_ = -1;
};

// Size and last-write time of a file, for telling whether it changed.
struct FileStamp {
  int64_t size = -1;       // -1: no such file
  // 100-ns ticks since 1601 (a Windows file time) on every system: a trigram index built by the
  // native importer records the times the Windows program reads under Wine, so it is current
  // there too instead of being built again.
  int64_t modified = 0;
  bool operator==(const FileStamp& o) const { return size == o.size && modified == o.modified; }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// True when a file or folder of that name exists; a trailing separator is ignored.
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);

// Size of the file; -1 when there is none.
int64_t FileSize(const std::string& path);
FileStamp StampOf(const std::string& path);

// The whole file; false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string* bytes);

// Renames FROM to TO, replacing TO when it exists, in one step: a reader sees the old file or
// the new one, never a mixture.
bool RenameReplacing(const std::string& from, const std::string& to);

// The name a file is written under before it replaces PATH.
std::string TemporaryNameFor(const std::string& path);

// Writes BYTES to TemporaryNameFor(PATH), hands them to the disk and renames that file over
// PATH. On any failure PATH is left as it was (and the temporary file removed).
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// Deletes the file; true when it is gone (or was never there).
bool RemoveFile(const std::string& path);

// The system's path separator, and FOLDER + NAME with one separator between them (FOLDER may
// end in either separator already, or be empty).
char PathSeparator();
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace sorvane
