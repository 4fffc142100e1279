// HTML to text.
#include "mail/html_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/ansi_text.h"
#include "mail/ascii_text.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace {

struct HtmlEntity {
  const char* name;
  uint32_t cp;
};

#include "mail/html_entities.inc"

// Compares the name as given, so callers pass it lowercased; a linear scan over the fixed list,
// and "br" is not in it.
bool IsBlockElement(std::string_view tag) {
  static const char* const kBlocks[] = {
      "address", "article", "aside",  "blockquote", "center", "dd",     "div",   "dl",
      "dt",      "fieldset", "figure", "footer",    "form",   "h1",     "h2",    "h3",
      "h4",      "h5",      "h6",     "header",     "hr",     "li",     "main",  "nav",
      "ol",      "p",       "pre",    "section",    "table",  "tbody",  "tfoot", "thead",
      "tr",      "ul",      "caption", "title"};
  for (const char* b : kBlocks) {
    if (tag == b) return true;
  }
  return false;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character reference at s[i] == '&'; its code point and length, or false.
bool ReadEntity(std::string_view s, size_t i, char32_t* cp, size_t* length) {
  // A ';' more than 40 bytes after the '&', or none at all, leaves the '&' as literal text, so
  // "AT&T" and "&amp" without a semicolon are not decoded.
  size_t semi = s.find(';', i + 1);
  if (semi == std::string_view::npos || semi - i > 40) return false;
  std::string_view body = s.substr(i + 1, semi - i - 1);
  if (body.empty()) return false;
  if (body[0] == '#') {
    bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t v = 0;
    for (char c : digits) {
      int d = hex ? HexValue(c) : (IsDigit(c) ? c - '0' : -1);
      if (d < 0) return false;
      // Clamping at 0x110000 keeps a long digit run from overflowing: "&#99999999999;" stays
      // 0x110000 and becomes U+FFFD below.
      v = std::min<uint32_t>(v * (hex ? 16 : 10) + static_cast<uint32_t>(d), 0x110000);
    }
    // As browsers do: references to 0x80..0x9F mean the Windows-1252 characters.
    if (v >= 0x80 && v <= 0x9F && AnsiCharacter(static_cast<unsigned char>(v)) != 0) {
      v = AnsiCharacter(static_cast<unsigned char>(v));
    }
    // NUL, values beyond Unicode and surrogate halves all come out as U+FFFD.
    if (v == 0 || v >= 0x110000 || (v >= 0xD800 && v <= 0xDFFF)) v = 0xFFFD;
    *cp = v;
    *length = semi - i + 1;
    return true;
  }
  // lower_bound needs kHtmlEntities sorted by name in byte order, and the match is exact, so case
  // counts: "&AMP;" is found only if the table holds that spelling.
  const HtmlEntity* end = kHtmlEntities + sizeof kHtmlEntities / sizeof kHtmlEntities[0];
  const HtmlEntity* hit = std::lower_bound(
      kHtmlEntities, end, body,
      [](const HtmlEntity& e, std::string_view name) { return std::string_view(e.name) < name; });
  if (hit == end || std::string_view(hit->name) != body) return false;
  *cp = hit->cp;
  *length = semi - i + 1;
  return true;
}

class TextBuilder {
 public:
  explicit TextBuilder(ForumEncoding encoding) : encoding_(encoding) {}

  // Decoded characters go through Char like literal ones, so blanks they produce collapse the same
  // way.
  void Text(std::string_view s, bool pre) {
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c == '&') {
        char32_t cp;
        size_t len;
        if (ReadEntity(s, i, &cp, &len)) {
          if (cp == 0xA0 && !pre) {
            Char(' ', pre);  // a no-break space in mail HTML is layout, not text
          } else {
            std::string one;
            // The forum encoding may take several bytes for one code point, and each byte goes
            // through Char.
            AppendForumChar(cp, encoding_, one);
            for (char o : one) Char(o, pre);
          }
          // The loop's own increment supplies the last step, so the whole reference including ';'
          // is skipped.
          i += len - 1;
          continue;
        }
      }
      Char(c, pre);
    }
  }

  // Trailing blanks go first, and a pending blank is dropped, so "a <br> b" gives "a\nb"; repeated
  // <br> give empty lines.
  void LineBreak() {
    TrimLineEnd();
    out_ += '\n';
    space_ = false;
  }

  void Block() {
    // Breaks only when the current line holds text, so nested or consecutive block tags add no
    // empty lines.
    if (!out_.empty() && out_.back() != '\n') LineBreak();
    space_ = false;
  }

  // Leading and trailing line feeds are stripped and exactly one LF ends the text: "\n\nHi\n\n"
  // gives "Hi\n", and input without text gives "".
  std::string Finish() {
    TrimLineEnd();
    size_t start = out_.find_first_not_of('\n');
    if (start == std::string::npos) return {};
    std::string s = out_.substr(start);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    s += '\n';
    return s;
  }

 private:
  // Inside <pre> every byte but CR is kept. Outside it a run of blanks only marks a pending space,
  // written before the next visible character and never at a line start.
  void Char(char c, bool pre) {
    if (pre) {
      if (c == '\r') return;
      out_ += c;
      space_ = false;
      return;
    }
    if (IsSpace(c) || c == '\f') {
      space_ = true;
      return;
    }
    if (space_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
    space_ = false;
    out_ += c;
  }

  void TrimLineEnd() {
    while (!out_.empty() && out_.back() == ' ') out_.pop_back();
  }

  std::string out_;
  ForumEncoding encoding_;
  bool space_ = false;
};

}  // namespace

std::string HtmlToText(std::string_view s, ForumEncoding encoding) {
  TextBuilder text(encoding);
  int preDepth = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) lt = s.size();
    text.Text(s.substr(i, lt - i), preDepth > 0);
    i = lt;
    if (i >= s.size()) break;
    // "<!--" comment, "<!...>" declaration, "<?...>" instruction, "<tag ...>", "</tag>".
    if (s.compare(i, 4, "<!--") == 0) {
      size_t end = s.find("-->", i + 4);
      i = end == std::string_view::npos ? s.size() : end + 3;
      continue;
    }
    bool closing = i + 1 < s.size() && s[i + 1] == '/';
    size_t nameStart = i + (closing ? 2 : 1);
    // A '<' not followed by a letter (or, in an opening tag, '!' or '?') is text: "a < b" keeps
    // its '<'.
    if (nameStart >= s.size() ||
        !(IsLetter(s[nameStart]) || (!closing && (s[nameStart] == '!' || s[nameStart] == '?')))) {
      text.Text("<", preDepth > 0);
      ++i;
      continue;
    }
    size_t nameEnd = nameStart;
    while (nameEnd < s.size() && (IsLetter(s[nameEnd]) || IsDigit(s[nameEnd]))) ++nameEnd;
    // For "<!DOCTYPE" or "<?xml" the name is empty, so the tag is simply skipped below.
    std::string name = ToLowerAscii(s.substr(nameStart, nameEnd - nameStart));
    // The tag ends at the first ">" outside quoted attribute values.
    size_t j = nameEnd;
    char quote = 0;
    while (j < s.size() && (quote || s[j] != '>')) {
      if (quote) {
        if (s[j] == quote) quote = 0;
      } else if ((s[j] == '"' || s[j] == '\'') && j > nameEnd && (s[j - 1] == '=' || IsSpace(s[j - 1]))) {
        quote = s[j];
      }
      ++j;
    }
    // An unterminated tag consumes the rest of the input.
    i = j < s.size() ? j + 1 : s.size();
    if (closing) {
      // A stray </pre> cannot drive the depth below zero.
      if (name == "pre" && preDepth > 0) --preDepth;
      if (IsBlockElement(name)) text.Block();
      continue;
    }
    if (name == "script" || name == "style" || name == "head") {
      // Everything up to the matching end tag goes, whatever it looks like.
      size_t end = i;
      while (true) {
        // Searches for "</" followed by the same name, ignoring case; anything inside, such as
        // "<b>" in a script, is skipped with it.
        end = s.find("</", end);
        if (end == std::string_view::npos ||
            EqualsIgnoreCase(s.substr(end + 2, name.size()), name)) {
          break;
        }
        end += 2;
      }
      if (end == std::string_view::npos) {
        i = s.size();
      } else {
        size_t close = s.find('>', end);
        i = close == std::string_view::npos ? s.size() : close + 1;
      }
      // The dropped element still separates the text around it like a block.
      text.Block();
      continue;
    }
    if (name == "br") {
      text.LineBreak();
    } else if (IsBlockElement(name)) {
      text.Block();
      if (name == "pre") ++preDepth;
    }
  }
  return text.Finish();
}

}  // namespace sorvane::mail
