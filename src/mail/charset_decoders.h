// The decoders behind TextDecoder for the charsets that are more than a table: each appends
// Unicode characters to out, one U+FFFD for each character it cannot read. Those that need a
// double-byte charset of the platform return false when the platform lacks it.
#pragma once

#include <string>
#include <string_view>

#include "mail/charset.h"

namespace sorvane::mail::decoders {

// The characters of bytes 0x80..0xFF of a single-byte charset by its encoding name (0: no
// character); null for another name.
const char16_t* SingleByteTableOf(std::string_view name);

// Shift_JIS, GBK, UHC or Big5: broken pairs are found here, so that both platforms see only
// well-formed ones.
bool DoubleByteText(DoubleByte cs, std::string_view bytes, CharsetConverter& system,
                    std::u32string& out);

// GB18030: the two-byte form as GBK, the four-byte form from its ranges.
bool Gb18030Text(std::string_view bytes, CharsetConverter& system, std::u32string& out);

// EUC-JP: its JIS X 0208 pairs become Shift_JIS; JIS X 0212, which no platform charset holds,
// gives one U+FFFD per character.
bool EucJpText(std::string_view bytes, CharsetConverter& system, std::u32string& out);

// ISO-2022-JP (with the sets ISO-2022-JP-2 adds for Chinese and Korean), ISO-2022-KR and
// ISO-2022-CN: escape sequences and shifts choose the set; double-byte sets go through Shift_JIS,
// GBK or UHC.
bool Iso2022Text(std::string_view bytes, CharsetConverter& system, std::u32string& out);

// HZ-GB-2312: "~{" and "~}" switch between ASCII and GB 2312.
bool HzText(std::string_view bytes, CharsetConverter& system, std::u32string& out);

// UTF-16 in the byte order given, unless a byte order mark says otherwise.
void Utf16Text(std::string_view bytes, bool bigEndian, std::u32string& out);

// UTF-7 (RFC 2152).
void Utf7Text(std::string_view bytes, std::u32string& out);

}  // namespace sorvane::mail::decoders
