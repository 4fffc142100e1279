// CharsetConverter over MultiByteToWideChar, for the Windows build.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "mail/charset.h"

namespace sorvane::mail {

namespace {

// UTF-16 as the BMP and surrogate pairs; a lone surrogate becomes U+FFFD.
void AppendUtf16(const wchar_t* w, size_t n, std::u32string& out) {
  // Walks the units once: a high surrogate followed by a low one becomes one code point (0xD83D
  // 0xDE00 gives U+1F600), and any other surrogate becomes U+FFFD.
  for (size_t i = 0; i < n; ++i) {
    char32_t u = static_cast<char16_t>(w[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      char32_t lo = static_cast<char16_t>(w[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        out += 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
        continue;
      }
    }
    out += u >= 0xD800 && u <= 0xDFFF ? U'\uFFFD' : u;
  }
}

class WindowsConverter : public CharsetConverter {
 public:
  bool ToUnicode(DoubleByte cs, std::string_view bytes, std::u32string& out) override {
    const UINT cp = CodePage(cs);
    // A code page the system does not provide gives false, with nothing appended.
    if (!IsValidCodePage(cp)) return false;
    // Large texts in pieces that end between characters: every lead byte has its trail.
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = start;
      // Stepping two bytes at each lead keeps piece ends between characters. The last step can
      // overshoot by one, which the min below pulls back to the size.
      while (end < bytes.size() && end - start < kPiece) {
        end += IsLeadByte(cs, static_cast<unsigned char>(bytes[end])) ? 2 : 1;
      }
      end = std::min(end, bytes.size());
      Convert(cp, bytes.substr(start, end - start), out);
      start = end;
    }
    return true;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;

  void Convert(UINT cp, std::string_view piece, std::u32string& out) {
    int n = static_cast<int>(piece.size());
    int len = MultiByteToWideChar(cp, 0, piece.data(), n, nullptr, 0);
    // When the system cannot size a piece, each of its bytes becomes one U+FFFD.
    if (len <= 0) {
      out.append(piece.size(), U'\uFFFD');
      return;
    }
    // wide_ is kept between calls so its storage is reused: the first call measures the piece, and
    // the second fills the buffer.
    wide_.resize(static_cast<size_t>(len));
    MultiByteToWideChar(cp, 0, piece.data(), n, wide_.data(), len);
    AppendUtf16(wide_.data(), wide_.size(), out);
  }

  std::vector<wchar_t> wide_;
};

}  // namespace

std::unique_ptr<CharsetConverter> MakeSystemCharsetConverter() {
  return std::make_unique<WindowsConverter>();
}

}  // namespace sorvane::mail
