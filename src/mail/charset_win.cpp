// CharsetConverter over MultiByteToWideChar, for the Windows build: MIME charset names map
// to Windows code pages through the table below.
#include <windows.h>

#include <cstring>
#include <vector>

#include "mail/charset.h"

namespace sorvane::mail {

namespace {

struct CodePageName {
  const char* name;
  UINT codePage;
};

// MIME and IANA names as mail declares them, with the aliases seen in practice.
const CodePageName kCodePages[] = {
    {"utf-8", 65001},        {"utf8", 65001},          {"utf-7", 65000},
    {"utf-16", 1200},        {"utf-16le", 1200},       {"utf-16be", 1201},
    {"iso-8859-1", 28591},   {"iso-8859-2", 28592},    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},   {"iso-8859-5", 28595},    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},   {"iso-8859-8", 28598},    {"iso-8859-8-i", 28598},
    {"iso-8859-9", 28599},   {"iso-8859-10", 28600},   {"iso-8859-11", 874},
    {"iso-8859-13", 28603},  {"iso-8859-14", 28604},   {"iso-8859-15", 28605},
    {"iso-8859-16", 28606},  {"latin2", 28592},        {"latin-9", 28605},
    {"windows-1250", 1250},  {"windows-1251", 1251},   {"windows-1252", 1252},
    {"windows-1253", 1253},  {"windows-1254", 1254},   {"windows-1255", 1255},
    {"windows-1256", 1256},  {"windows-1257", 1257},   {"windows-1258", 1258},
    {"cp1250", 1250},        {"cp1251", 1251},         {"cp1252", 1252},
    {"windows-874", 874},    {"tis-620", 874},         {"cp874", 874},
    {"koi8-r", 20866},       {"koi8-u", 21866},        {"ibm866", 866},
    {"cp866", 866},          {"ibm437", 437},          {"cp437", 437},
    {"ibm850", 850},         {"cp850", 850},           {"ibm852", 852},
    {"cp852", 852},          {"macintosh", 10000},     {"x-mac-roman", 10000},
    {"gb2312", 936},         {"gbk", 936},             {"cp936", 936},
    {"x-gbk", 936},          {"gb18030", 54936},       {"hz-gb-2312", 52936},
    {"big5", 950},           {"big5-hkscs", 950},      {"cp950", 950},
    {"shift_jis", 932},      {"shift-jis", 932},       {"sjis", 932},
    {"x-sjis", 932},         {"windows-31j", 932},     {"cp932", 932},
    {"euc-jp", 20932},       {"iso-2022-jp", 50220},   {"euc-kr", 51949},
    {"ks_c_5601-1987", 949}, {"cp949", 949},           {"iso-2022-kr", 50225},
    {"us-ascii", 20127},     {"viscii", 1258},
};

UINT CodePageOf(std::string_view charset) {
  for (const CodePageName& c : kCodePages) {
    if (charset != c.name) continue;
    // Wine has no GB18030 page; GBK, its two-byte core, reads nearly all such mail.
    if (c.codePage == 54936 && !IsValidCodePage(54936)) return 936;
    return c.codePage;
  }
  return 0;
}

// UTF-16 as the BMP and surrogate pairs; a lone surrogate becomes U+FFFD.
void AppendUtf16(const wchar_t* w, size_t n, std::u32string& out) {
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
  bool ToUnicode(std::string_view charset, std::string_view bytes,
                 std::u32string& out) override {
    UINT cp = CodePageOf(charset);
    if (cp == 0 || !IsValidCodePage(cp)) return false;
    if (bytes.empty()) return true;
    if (cp == 1200 || cp == 1201) {  // MultiByteToWideChar does not take the UTF-16 pages
      std::vector<wchar_t> w(bytes.size() / 2);
      for (size_t i = 0; i < w.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(bytes[2 * i]);
        unsigned char b = static_cast<unsigned char>(bytes[2 * i + 1]);
        w[i] = static_cast<wchar_t>(cp == 1200 ? a | b << 8 : b | a << 8);
      }
      AppendUtf16(w.data(), w.size(), out);
      if (bytes.size() % 2) out += U'\uFFFD';
      return true;
    }
    // Large texts in pieces that end at a line end, so that no character is cut.
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.size();
      if (end - start > kPiece) {
        size_t lf = bytes.rfind('\n', start + kPiece);
        end = lf != std::string_view::npos && lf > start ? lf + 1 : start + kPiece;
      }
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
    if (len <= 0) {
      out.append(piece.size(), U'\uFFFD');
      return;
    }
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
