// Texts in several charsets and the Windows-1252 bytes they must give, on every platform: the
// native test checks iconv against them, the Win32 suite MultiByteToWideChar.
#pragma once

namespace sorvane::mail::testing {

struct CharsetCase {
  const char* charset;
  const char* input;
  const char* expected;  // Windows-1252
};

inline const CharsetCase kCharsetCases[] = {
    {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xC5\x81\xC3\xB3" "d\xC5\xBA", "caf\xE9 \x80 L\xF3" "dz"},
    {"UTF-8", "bad \xC3 end", "bad ? end"},
    {"iso-8859-1", "na\xEFve", "na\xEFve"},
    {"iso-8859-2", "\xA3\xF3" "d\xBC \xB1", "L\xF3" "dz a"},  // Łódź ą: ó only is in 1252
    {"iso-8859-15", "\xA4 \xBD", "\x80 \x9C"},            // € œ
    {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4 abc", "?????? abc"},
    {"gb18030", "\xD5\xC5\xC5\xF4 b.a.t", "?? b.a.t"},
    {"shift_jis", "\x82\xA0 \x83\x41 ok", "? ? ok"},
    {"windows-1250", "\x8A\x9A \xE8", "\x8A\x9A c"},  // Š š č
    {"x-no-such-charset", "caf\xC3\xA9", "caf\xE9"},  // unknown: read as undeclared text
    {"x-no-such-charset", "caf\xE9", "caf\xE9"},
};

}  // namespace sorvane::mail::testing
