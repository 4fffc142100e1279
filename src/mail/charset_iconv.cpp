// CharsetConverter over iconv, for the native build.
#include <errno.h>
#include <iconv.h>

#include <cstdint>

#include "mail/charset.h"

namespace sorvane::mail {

namespace {

class IconvConverter : public CharsetConverter {
 public:
  ~IconvConverter() override {
    for (iconv_t cd : open_) {
      if (cd != kUnknown && cd != kNotOpened) iconv_close(cd);
    }
  }

  bool ToUnicode(DoubleByte cs, std::string_view bytes, std::u32string& out) override {
    iconv_t cd = Open(cs);
    if (cd == kUnknown) return false;
    const char* begin = bytes.data();
    const char* const end = begin + bytes.size();
    while (begin < end) {
      // From begin to the first pair (or byte) without a character. Where iconv then stands
      // differs between pairs, so the place is counted: each character is one code point.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      char* in = const_cast<char*>(begin);
      size_t inLeft = static_cast<size_t>(end - begin);
      const size_t before = out.size();
      int err = 0;
      while (inLeft > 0) {
        char buffer[4096];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        err = r == static_cast<size_t>(-1) ? errno : 0;
        Collect(buffer, static_cast<size_t>(outPtr - buffer), out);
        if (err != E2BIG && err != 0) break;
        err = 0;
      }
      if (err == 0) break;
      const char* bad = begin;
      for (size_t n = out.size() - before; n > 0 && bad < end; --n) bad += CharLength(cs, bad, end);
      out += U'\uFFFD';  // one for the whole pair, as Windows gives one character for it
      begin = bad + CharLength(cs, bad, end);
    }
    return true;
  }

 private:
  // The caller hands over whole pairs only.
  static size_t CharLength(DoubleByte cs, const char* p, const char* end) {
    return end - p > 1 && IsLeadByte(cs, static_cast<unsigned char>(*p)) ? 2 : 1;
  }

  static inline const iconv_t kUnknown = reinterpret_cast<iconv_t>(-1);
  static inline const iconv_t kNotOpened = nullptr;

  iconv_t Open(DoubleByte cs) {
    iconv_t& cd = open_[static_cast<int>(cs)];
    if (cd == kNotOpened) cd = iconv_open("UTF-32LE", IconvName(cs));
    return cd;
  }

  static void Collect(const char* data, size_t n, std::u32string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= n; i += 4) {
      out += static_cast<char32_t>(p[i] | p[i + 1] << 8 | p[i + 2] << 16 |
                                   static_cast<uint32_t>(p[i + 3]) << 24);
    }
  }

  iconv_t open_[4] = {kNotOpened, kNotOpened, kNotOpened, kNotOpened};
};

}  // namespace

std::unique_ptr<CharsetConverter> MakeSystemCharsetConverter() {
  return std::make_unique<IconvConverter>();
}

}  // namespace sorvane::mail
