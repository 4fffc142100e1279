// A message's header block: fields unfolded, encoded words (RFC 2047) decoded, parameters of
// Content-Type and Content-Disposition (with RFC 2231 continuations), and the sender's
// mailbox.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/charset.h"

namespace sorvane::mail {

struct HeaderField {
  std::string_view name;
  std::string value;  // unfolded: line ends removed, folding blanks kept, ends trimmed
};

struct HeaderBlock {
  std::vector<HeaderField> fields;
  std::string_view body;  // what follows the blank line (or the first line that is no field)
  bool brokenLines = false;  // a line that was neither a field nor a continuation ended it

  // Value of the first field of that name (any case); null when there is none.
  const std::string* Find(std::string_view name) const;
};

// Splits a message or MIME part into its fields and its body. LF and CR LF line ends alike.
HeaderBlock ParseHeaderBlock(std::string_view message);

// True when the line looks like a header field ("Name: value", also "Name : value" of the
// obsolete syntax); used to tell a mail message from other data.
bool LooksLikeHeaderLine(std::string_view line);

// A message without what may come before its first header line: a UTF-8 byte order mark and
// blank lines.
std::string_view WithoutLeadingNoise(std::string_view message);

// Unstructured text (a Subject) to Windows-1252: encoded words decoded, adjacent ones joined
// with the blanks between them dropped, other 8-bit bytes read as undeclared text.
std::string DecodeHeaderText(std::string_view value, TextDecoder& decoder);

// Content-Type or Content-Disposition: the lower-case value before the first ";" and the
// parameters, with quoted strings, RFC 2231 continuations and charsets undone.
struct Parameter {
  std::string name;     // lower-case, without RFC 2231 section marks
  std::string value;    // unquoted; RFC 2231 sections joined and percent-decoded
  std::string charset;  // RFC 2231 charset; "" for a plain value
};
struct ParameterizedValue {
  std::string value;
  std::vector<Parameter> params;
  const Parameter* Param(std::string_view name) const;
};
ParameterizedValue ParseParameterized(std::string_view text);

// A parameter value as Windows-1252: in its RFC 2231 charset, or with encoded words decoded
// (not allowed there, but common in file names).
std::string DecodeParameter(const Parameter& param, TextDecoder& decoder);

struct Mailbox {
  std::string name;     // Windows-1252, blanks collapsed; "" when the field gives none
  std::string address;  // as written, without angle brackets
};

// The first mailbox of an address field: "Name <a@b>", "\"Last, First\" <a@b>", "a@b (Name)",
// "<a@b>" or "a@b".
Mailbox ParseMailbox(std::string_view value, TextDecoder& decoder);

}  // namespace sorvane::mail
