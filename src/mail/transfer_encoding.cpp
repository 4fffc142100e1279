// Quoted-printable and base64 decoding.
#include "mail/transfer_encoding.h"

#include "mail/ascii_text.h"

namespace sorvane::mail {

void AppendQuotedPrintable(std::string_view text, std::string& out, bool forHeader) {
  // Decoding never lengthens the text, so one reservation covers the whole pass.
  out.reserve(out.size() + text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    size_t eq = text.find_first_of(forHeader ? "=_" : "=", i);
    if (eq == std::string_view::npos) {
      out.append(text, i, std::string_view::npos);
      break;
    }
    out.append(text, i, eq - i);
    i = eq;
    if (text[i] == '_') {
      out += ' ';
      ++i;
      continue;
    }
    // A soft line break may have blanks before its line end.
    size_t j = i + 1;
    while (j < n && IsBlank(text[j])) ++j;
    // Blanks then CR, LF or CR LF after "=" are dropped with it, so the two lines join.
    if (j < n && (text[j] == '\n' || text[j] == '\r')) {
      if (text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ++j;
      i = j + 1;
      continue;
    }
    // "=" followed only by blanks up to the end is dropped together with the blanks.
    if (j == n && j > i + 1) {  // "=" and blanks close the text
      i = n;
      continue;
    }
    // Both hex digits must be present: "=3D" gives '='.
    if (i + 2 < n && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
      continue;
    }
    if (i + 1 == n) {  // a lone "=" at the very end is a soft break
      i = n;
      continue;
    }
    // "=G1" keeps its "=" and goes on at "G".
    out += '=';
    ++i;
  }
}

namespace {

struct Base64Table {
  signed char value[256];
  Base64Table() {
    for (int i = 0; i < 256; ++i) value[i] = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  }
};

}  // namespace

bool AppendBase64(std::string_view text, std::string& out) {
  // Built once on first use.
  static const Base64Table table;
  out.reserve(out.size() + text.size() / 4 * 3);
  unsigned int group = 0;
  int count = 0;
  bool clean = true;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int v = table.value[c];
    if (v < 0) {
      if (c == '=') break;
      if (!IsSpace(static_cast<char>(c))) clean = false;
      continue;
    }
    // Each character adds six bits; four give 24 bits, which are three bytes.
    group = group << 6 | static_cast<unsigned>(v);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8 & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  // Two characters hold 12 bits: the top eight are one byte. "QQ" gives 1040, and 1040 >> 4 is 65,
  // 'A'. Three characters hold 18 bits: two bytes.
  if (count == 2) {
    out += static_cast<char>(group >> 4);
  } else if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2 & 0xFF);
  } else if (count == 1) {
    // Six bits make no byte.
    clean = false;
  }
  // Decoding stopped at '='.
  if (i < text.size()) {
    // Padding: anything but more padding and blanks after it is suspicious.
    for (; i < text.size(); ++i) {
      if (text[i] != '=' && !IsSpace(text[i])) clean = false;
    }
    // Padding right after a whole group, as in "QUJD=", has nothing to pad.
    if (count == 0) clean = false;
  } else if (count != 0) {
    // A last group without padding still gave its bytes above, but the input counts as not clean.
    clean = false;
  }
  return clean;
}

}  // namespace sorvane::mail
