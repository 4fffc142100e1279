// Windows-1252, the program's code page: every text the importer writes is in it. Characters
// it cannot hold become their unaccented base letter where one exists, else "?"; the table
// behind this is generated once (make_tables.py), so native and Windows builds agree.
#pragma once

#include <string>
#include <string_view>

#include "archive/forum_names.h"
#include "base/utf8.h"

namespace sorvane::mail {

// Appends the Windows-1252 form of code point cp to out: the one place where decoded text
// becomes the archive's code page. C0 controls other than TAB, LF, CR and FF, C1 controls and
// U+FFFD become "?"; combining accents (U+0300..U+036F) and the byte order mark are dropped,
// so a decomposed letter keeps its base; fullwidth forms (U+FF01..U+FF5E) become their ASCII
// characters.
void AppendWindows1252(char32_t cp, std::string& out);

// UTF-8 to Windows-1252; each ill-formed sequence (its longest valid start) becomes one "?".
void AppendUtf8As1252(std::string_view bytes, std::string& out);

// Bytes read as Windows-1252, through the same control and undefined-byte rule.
void AppendBytesAs1252(std::string_view bytes, std::string& out);

// Text without a usable charset: UTF-8 when its bytes are valid UTF-8, else Windows-1252.
void AppendUndeclaredAs1252(std::string_view bytes, std::string& out);

// The same four for a forum in either encoding. Windows-1252 is as above. UTF-8 keeps every
// character, with the rules both encodings share: C0 controls other than TAB, LF, CR and FF
// and C1 controls become "?", the byte order mark is dropped; everything else (combining
// accents, fullwidth forms, U+FFFD for what could not be decoded) is written as it is.
void AppendForumChar(char32_t cp, ForumEncoding encoding, std::string& out);
void AppendUtf8Text(std::string_view bytes, ForumEncoding encoding, std::string& out);
void AppendBytesAsText(std::string_view bytes, ForumEncoding encoding, std::string& out);
void AppendUndeclaredText(std::string_view bytes, ForumEncoding encoding, std::string& out);

// CR LF and lone CR become LF.
std::string NormalizeLineEnds(std::string_view text);

}  // namespace sorvane::mail
