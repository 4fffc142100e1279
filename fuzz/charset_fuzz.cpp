// Charset decoding: any bytes in any charset decode without a crash to Windows-1252 the
// program can show, the same way every time, and never to more characters than there were
// bytes. The first input byte chooses the charset.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "mail/charset.h"

using namespace sorvane::mail;
using sorvane::fuzz::Check;

namespace {

const char* const kLabels[] = {
    "utf-8",       "latin1",     "iso-8859-7",  "koi8-u",     "x-mac-cyrillic", "gb2312",
    "gb18030",     "big5",       "euc-jp",      "iso-2022-jp", "iso-2022-kr",   "hz-gb-2312",
    "x-sjis",      "ks_c_5601-1987", "utf-16",  "utf-16be",   "utf-7",          "x-unknown-8",
};

// Windows-1252 without its undefined bytes and without controls other than line ends, TAB
// and FF (decoded text keeps its line ends).
bool IsShowable(std::string_view s) {
  for (unsigned char c : s) {
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<CharsetConverter> converter = MakeSystemCharsetConverter();
  static TextDecoder decoder(*converter);
  if (size == 0) return 0;
  const char* label = kLabels[data[0] % (sizeof kLabels / sizeof kLabels[0])];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string out;
  decoder.Append(label, bytes, out);
  Check(IsShowable(out), "decoded text is showable Windows-1252");
  Check(out.size() <= bytes.size(), "at most one character per byte");
  std::string again;
  decoder.Append(label, bytes, again);
  Check(again == out, "decoding is deterministic");
  decoder.TakeUnknownLabels();
  return 0;
}
