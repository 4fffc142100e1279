// The portable side of charset conversion.
#include "mail/charset.h"

#include "mail/ascii_text.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace {

bool IsLatinFamily(std::string_view cs) {
  static const char* const kNames[] = {
      "",          "us-ascii",   "ascii",       "iso-8859-1", "iso8859-1", "iso_8859-1",
      "latin1",    "latin-1",    "l1",          "windows-1252", "cp1252",  "x-cp1252",
      "ansi_x3.4-1968", "us",    "iso-ir-100",  "ibm819",     "cp819",     "x-unknown",
      "unknown-8bit", "unknown", "default",     "x-user-defined", "8bit"};
  for (const char* n : kNames) {
    if (cs == n) return true;
  }
  return false;
}

}  // namespace

std::string CanonicalCharset(std::string_view name) {
  std::string_view v = TrimSpace(name);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = TrimSpace(v.substr(1, v.size() - 2));
  size_t star = v.find('*');
  if (star != std::string_view::npos) v = v.substr(0, star);
  return ToLowerAscii(TrimSpace(v));
}

bool TextDecoder::Append(std::string_view charset, std::string_view bytes, std::string& out) {
  std::string cs = CanonicalCharset(charset);
  if (cs == "utf-8" || cs == "utf8") {
    AppendUtf8As1252(bytes, out);
    return true;
  }
  if (IsLatinFamily(cs)) {
    AppendUndeclaredAs1252(bytes, out);
    return true;
  }
  scratch_.clear();
  if (!system_.ToUnicode(cs, bytes, scratch_)) {
    AppendUndeclaredAs1252(bytes, out);
    return false;
  }
  out.reserve(out.size() + scratch_.size());
  for (char32_t cp : scratch_) AppendWindows1252(cp, out);
  return true;
}

}  // namespace sorvane::mail
