// Reading a source file as a stream of bytes; gzip files are inflated on the way (zlib), so a
// Pipermail "2019-May.txt.gz" reads like the mbox it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sorvane::mail {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into buffer; 0 at the end or after an error (see error()).
  virtual size_t Read(char* buffer, size_t n) = 0;
  // Why reading stopped early ("" when it reached the end).
  virtual std::string error() const = 0;
  // Bytes of the file itself read so far: fewer than Read gave for a gzip file. For progress.
  virtual uint64_t filePosition() const { return 0; }
};

// A file, inflated when it starts with the gzip signature. Null, with a reason, when it
// cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string* error);

// Bytes held in memory (tests, fuzzing).
std::unique_ptr<ByteSource> MemorySource(std::string bytes);

}  // namespace sorvane::mail
