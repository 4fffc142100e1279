// File and memory byte sources.
#include "mail/byte_source.h"

#include <zlib.h>

#include <climits>
#include <cstring>

namespace sorvane::mail {

namespace {

// gzread reads plain files unchanged and inflates gzip ones, members one after the other.
class GzFileSource : public ByteSource {
 public:
  // 1 << 18 asks zlib for 262144 bytes of buffer on top of its defaults.
  explicit GzFileSource(gzFile file) : file_(file) { gzbuffer(file_, 1 << 18); }
  // The source owns the gzFile handed in by OpenFileSource and closes it here.
  ~GzFileSource() override { gzclose(file_); }

  size_t Read(char* buffer, size_t n) override {
    if (failed_) return 0;
    // gzread takes an unsigned count and returns an int, so a request is capped at INT_MAX for the
    // count to fit the result.
    unsigned ask = n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<unsigned>(n);
    int got = gzread(file_, buffer, ask);
    if (got > 0) return static_cast<size_t>(got);
    // A result of zero is either the end or an error; gzerror tells them apart, and Z_OK or
    // Z_STREAM_END means a plain end with error() left "".
    int code = Z_OK;
    const char* message = gzerror(file_, &code);
    // Once failed_ is set every later Read returns 0 at once, so the first error message is the
    // one kept.
    if (got < 0 || (code != Z_OK && code != Z_STREAM_END)) {
      failed_ = true;
      error_ = std::string("compressed data broken (") + (message ? message : "zlib error") + ")";
    }
    return 0;
  }

  std::string error() const override { return error_; }

  // gzoffset counts bytes of the compressed file, not inflated ones; a negative result becomes 0.
  uint64_t filePosition() const override {
    const z_off_t offset = gzoffset(file_);
    return offset > 0 ? static_cast<uint64_t>(offset) : 0;
  }

 private:
  gzFile file_;
  bool failed_ = false;
  std::string error_;
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* buffer, size_t n) override {
    // pos_ never passes the size, so the subtraction cannot wrap; at the end take is 0.
    size_t take = std::min(n, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, take);
    pos_ += take;
    return take;
  }
  std::string error() const override { return {}; }
  uint64_t filePosition() const override { return pos_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace

// On failure errno is turned into text with strerror for the reason given back.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string* error) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<GzFileSource>(file);
}

std::unique_ptr<ByteSource> MemorySource(std::string bytes) {
  return std::make_unique<StringSource>(std::move(bytes));
}

}  // namespace sorvane::mail
