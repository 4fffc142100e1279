// CharsetConverter over iconv, for the native build.
#include <errno.h>
#include <iconv.h>

#include <map>

#include "mail/charset.h"

namespace sorvane::mail {

namespace {

class IconvConverter : public CharsetConverter {
 public:
  ~IconvConverter() override {
    for (auto& [name, cd] : open_) {
      if (cd != kUnknown) iconv_close(cd);
    }
  }

  bool ToUnicode(std::string_view charset, std::string_view bytes,
                 std::u32string& out) override {
    iconv_t cd = Open(std::string(charset));
    if (cd == kUnknown) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // stateful charsets start afresh
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[4096];
    while (true) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t r = inLeft > 0 ? iconv(cd, &in, &inLeft, &outPtr, &outLeft)
                            : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
      int err = r == static_cast<size_t>(-1) ? errno : 0;
      Collect(buffer, static_cast<size_t>(outPtr - buffer), out);
      if (err == E2BIG) continue;
      if (err == EILSEQ && inLeft > 0) {
        out += U'\uFFFD';
        ++in;
        --inLeft;
        continue;
      }
      if (err == EINVAL && inLeft > 0) {  // an incomplete sequence ends the text
        out += U'\uFFFD';
        inLeft = 0;
        continue;
      }
      if (inLeft == 0 && err == 0) break;
      if (err != 0) break;
    }
    return true;
  }

 private:
  static inline const iconv_t kUnknown = reinterpret_cast<iconv_t>(-1);

  iconv_t Open(const std::string& charset) {
    auto it = open_.find(charset);
    if (it != open_.end()) return it->second;
    // Mail may name any number of made-up charsets: the cache stays small.
    if (open_.size() >= 64) {
      for (auto& [name, cd] : open_) {
        if (cd != kUnknown) iconv_close(cd);
      }
      open_.clear();
    }
    iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
    open_.emplace(charset, cd);
    return cd;
  }

  static void Collect(const char* data, size_t n, std::u32string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= n; i += 4) {
      out += static_cast<char32_t>(p[i] | p[i + 1] << 8 | p[i + 2] << 16 |
                                   static_cast<uint32_t>(p[i + 3]) << 24);
    }
  }

  std::map<std::string, iconv_t> open_;
};

}  // namespace

std::unique_ptr<CharsetConverter> MakeSystemCharsetConverter() {
  return std::make_unique<IconvConverter>();
}

}  // namespace sorvane::mail
