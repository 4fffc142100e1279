// Texts in several charsets and the Windows-1252 bytes they must give, on every platform: the
// native test checks iconv against them, the Win32 suite MultiByteToWideChar. Each character
// Windows-1252 lacks is one "?", whatever charset or state it came in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane::mail::testing {

using namespace std::string_view_literals;

struct CharsetCase {
  const char* charset;
  std::string_view input;
  const char* expected;  // Windows-1252
};

inline const CharsetCase kCharsetCases[] = {
    {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xC5\x81\xC3\xB3" "d\xC5\xBA", "caf\xE9 \x80 L\xF3" "dz"},
    {"UTF-8", "bad \xC3 end", "bad ? end"},
    {"utf8", "\xEF\xBC\xA1\xEF\xBD\x82\xEF\xBC\x91", "Ab1"},  // fullwidth forms
    {"iso-8859-1", "na\xEFve", "na\xEFve"},
    {"latin1", "na\xEFve \x80", "na\xEFve \x80"},              // read as Windows-1252
    {"iso-8859-2", "\xA3\xF3" "d\xBC \xB1", "L\xF3" "dz a"},  // Łódź ą: ó only is in 1252
    {"iso-8859-15", "\xA4 \xBD", "\x80 \x9C"},                 // € œ
    {"iso-8859-7", "\xA1q\xA2 \xA4 \xE1", "\x91q\x92 \x80 ?"},  // quotes, euro, alpha
    {"ISO-8859-8-I", "\xAF \xE0\xE1", "\xAF ??"},
    {"iso-8859-10", "\xA1\xBF", "A?"},                         // Ą ĸ
    {"iso-8859-14", "\xA1\xA2", "Bb"},                         // Ḃ ḃ
    {"iso-8859-16", "\xA4\xAA", "\x80S"},                      // € Ș
    {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4 abc", "?????? abc"},
    {"x-mac-roman", "\x8E\xDB", "\xE9\x80"},                   // é €
    {"x-mac-cyrillic", "\xA2\xFF", "?\x80"},                   // Ґ €
    {"windows-1250", "\x8A\x9A \xE8", "\x8A\x9A c"},           // Š š č
    {"windows-1255", "\xE0 \xA3", "? \xA3"},
    {"windows-1258", "a\xEC \xC3", "a A"},                     // a combining accent, Ă
    {"ibm850", "\x82\x9C", "\xE9\xA3"},
    {"gb18030", "\xD5\xC5\xC5\xF4 b.a.t", "?? b.a.t"},
    {"gb18030", "\x81\x30\x84\x35 \x81\x30\x8A\x30 \x81\x30", "\xA3 \xE3 ?0"},  // four-byte
    {"gb2312", "\x80 \xA3\xC1\xD6\xD0", "\x80 A?"},            // read as GBK: € Ａ 中
    {"GBK", "\x81\x40\x81", "??"},                             // a cut pair is one "?"
    {"shift_jis", "\x82\xA0 \x83\x41 ok", "? ? ok"},
    {"x-sjis", "\x82\xA0\x82 \x81\x60", "?? ~"},                // broken pair, wave dash
    {"euc-jp", "\xA4\xB3\xA4\xF3 \xA3\xC1 \x8E\xB1", "?? A ?"},
    {"x-euc-jp", "\x8F\xA2\xAF|\xA1\xC1|\xA4", "?|~|?"},       // JIS X 0212, wave dash, cut
    {"iso-2022-jp", "\x1B$B$3$s$K$A$O\x1B(B, #A\x1B$B#A\x1B(B", "?????, #AA"},
    {"ISO-2022-JP", "\x1B(J\\~\x1B(I\x31\x1B(B\\", "\xA5?\?\\"},  // Roman, katakana
    {"iso-2022-jp", "a\x1B$B$3\x1B(Bb\x1BZc", "a?b?Zc"},          // an unknown escape
    {"iso-2022-jp-2", "\x1B$A#A\x1B$(C#B\x1B$(D#C\x1B(B", "AB?"},  // GB 2312, KS X 1001, 0212
    {"iso-2022-kr", "\x1B$)Ca\x0E#A\x3A\x21\x0F" "b\x0E#B\nc", "aA?bB\nc"},
    {"hz-gb-2312", "x~{#A#B~}y~~z~\nw", "xABy~zw"},
    {"ks_c_5601-1987", "\xC7\xD1\xB1\xDB \xA3\xC1", "?? A"},
    {"big5", "\xA4\xA4\xA2\xCF", "?A"},
    {"unicode-1-1-utf-7", "+AOk-t+AOk- 1 +- 1 +Jjo-!", "\xE9t\xE9 1 + 1 ?!"},
    {"utf-7", "a+2D3eAA-b \xE9", "a?b ?"},                    // a surrogate pair, an 8-bit byte
    {"utf-16", "\xFF\xFE" "A\0\xE9\0"sv, "A\xE9"},
    {"utf-16", "\xFE\xFF\0A\0\xE9"sv, "A\xE9"},
    {"utf-16be", "\0A\xD8\x3D\xDE\x00\0"sv, "A??"},              // a pair, then a cut unit
    {"x-no-such-charset", "caf\xC3\xA9", "caf\xE9"},  // unknown: read as undeclared text
    {"x-no-such-charset", "caf\xE9", "caf\xE9"},
};

// Every byte 0x81..0xFE followed by every byte 0x21..0xFE, each pair on a line of its own:
// well-formed pairs, broken ones and unmapped ones of the double-byte charsets.
inline std::string AllBytePairs() {
  std::string s;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x21; trail <= 0xFE; ++trail) {
      s += static_cast<char>(lead);
      s += static_cast<char>(trail);
      s += '\n';
    }
  }
  return s;
}

inline uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The Windows-1252 text of AllBytePairs in each charset platforms convert, as FNV-1a.
struct PairsDigest {
  const char* charset;
  uint64_t digest;
};
inline const PairsDigest kAllPairsDigests[] = {
    {"shift_jis", 0x858a9c3d9703e8d0},
    {"gbk", 0xa82a94d0ef781a7b},
    {"euc-kr", 0x9b205eb8a105d277},
    {"big5", 0xca1490a9ba780a1e},
};

}  // namespace sorvane::mail::testing
