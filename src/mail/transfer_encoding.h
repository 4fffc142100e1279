// The two content transfer encodings of MIME, undone leniently: broken input decodes as far as
// it can, never fails.
#pragma once

#include <string>
#include <string_view>

namespace sorvane::mail {

// Quoted-printable: "=XX" becomes its byte, "=" at a line end joins the lines; an "=" that
// starts neither stays as it is. Underscores become blanks when forHeader is set (the "Q"
// form of encoded words).
void AppendQuotedPrintable(std::string_view text, std::string& out, bool forHeader = false);

// Base64: characters outside the alphabet are skipped, decoding stops at padding; a last
// group of 2 or 3 characters still gives its whole bytes. Returns false when the input was
// not clean base64 (stray characters, a cut group, text after the padding).
bool AppendBase64(std::string_view text, std::string& out);

}  // namespace sorvane::mail
