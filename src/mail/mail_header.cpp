// Header fields, encoded words, parameters and mailboxes.
#include "mail/mail_header.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "mail/ascii_text.h"
#include "mail/transfer_encoding.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

const std::string* HeaderBlock::Find(std::string_view name) const {
  for (const HeaderField& f : fields) {
    if (EqualsIgnoreCase(f.name, name)) return &f.value;
  }
  return nullptr;
}

namespace {

// Where the colon of a field line is: after a name of printable ASCII and, in the obsolete
// syntax, blanks ("Subject :"); npos when the line is no field.
size_t FieldColon(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] > ' ' && line[i] < 127 && line[i] != ':') ++i;
  if (i == 0) return std::string_view::npos;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i < line.size() && line[i] == ':' ? i : std::string_view::npos;
}

}  // namespace

bool LooksLikeHeaderLine(std::string_view line) { return FieldColon(line) != std::string_view::npos; }

std::string_view WithoutLeadingNoise(std::string_view message) {
  if (message.substr(0, 3) == "\xEF\xBB\xBF") message.remove_prefix(3);
  while (true) {
    size_t i = 0;
    while (i < message.size() && (message[i] == '\r' || IsBlank(message[i]))) ++i;
    if (i >= message.size() || message[i] != '\n') return message;
    message.remove_prefix(i + 1);
  }
}

namespace {

// Line [start, end of line) and the position after its line end.
std::string_view LineAt(std::string_view text, size_t start, size_t* next) {
  size_t lf = text.find('\n', start);
  size_t end = lf == std::string_view::npos ? text.size() : lf;
  *next = lf == std::string_view::npos ? text.size() : lf + 1;
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether the header block goes on after a line that is no field: a field follows it, and
// the lines up to the blank line that ends the block are all fields.
bool FieldsGoOnAfter(std::string_view message, size_t pos) {
  bool first = true;
  while (pos < message.size()) {
    size_t next;
    std::string_view line = LineAt(message, pos, &next);
    if (line.empty()) return !first;
    bool continuation = !first && IsBlank(line[0]);
    if (!continuation && FieldColon(line) == std::string_view::npos) return false;
    first = false;
    pos = next;
  }
  return false;
}

}  // namespace

HeaderBlock ParseHeaderBlock(std::string_view message) {
  HeaderBlock block;
  size_t pos = 0;
  while (pos < message.size()) {
    size_t next;
    std::string_view line = LineAt(message, pos, &next);
    if (line.empty()) {
      block.body = message.substr(next);
      break;
    }
    if (IsBlank(line[0]) && !block.fields.empty()) {
      block.fields.back().value.append(line);  // unfolding keeps the blanks
    } else if (size_t colon = FieldColon(line); colon != std::string_view::npos) {
      HeaderField f;
      f.name = TrimSpace(line.substr(0, colon));
      f.value.assign(line.substr(colon + 1));
      block.fields.push_back(std::move(f));
    } else if (block.fields.empty() || !FieldsGoOnAfter(message, next)) {
      // Not a field: the header block ends here and this line starts the body.
      block.brokenLines = true;
      block.body = message.substr(pos);
      break;
    } else {
      block.brokenLines = true;  // a stray line amid the fields: passed over
    }
    pos = next;
  }
  for (HeaderField& f : block.fields) {
    std::string_view trimmed = TrimSpace(f.value);
    if (trimmed.size() != f.value.size()) f.value.assign(trimmed);
  }
  return block;
}

namespace {

struct EncodedWord {
  size_t end = 0;  // position after "?="
  std::string charset;
  std::string bytes;
};

// Where the text of an encoded word ends: the first "?=" or blank at or after a position.
// Words are tried left to right, so the last answer is kept: a header of many "=?" without
// an end is read once, not once per "=?".
struct WordEnd {
  size_t from = 0, at = 0;
  bool known = false;
  size_t Find(std::string_view s, size_t start) {
    if (known && from <= start && at >= start) return at;
    size_t i = start;
    while (i < s.size() && !IsSpace(s[i]) && !(s[i] == '?' && i + 1 < s.size() && s[i + 1] == '=')) ++i;
    from = start;
    at = i;
    known = true;
    return i;
  }
};

// An encoded word "=?charset?B|Q?text?=" starting at pos.
bool ParseEncodedWord(std::string_view s, size_t pos, WordEnd& ends, EncodedWord* word) {
  if (s.compare(pos, 2, "=?") != 0) return false;
  size_t q1 = s.find('?', pos + 2);
  if (q1 == std::string_view::npos || q1 == pos + 2 || q1 + 3 > s.size()) return false;
  std::string_view charset = s.substr(pos + 2, q1 - pos - 2);
  for (char c : charset) {
    if (IsSpace(c) || c == '=') return false;
  }
  char enc = LowerAscii(s[q1 + 1]);
  if ((enc != 'b' && enc != 'q') || s[q1 + 2] != '?') return false;
  size_t textStart = q1 + 3;
  size_t close = ends.Find(s, textStart);
  if (close + 1 >= s.size() || s[close] != '?') return false;  // a blank, or no end at all
  std::string_view text = s.substr(textStart, close - textStart);
  word->charset = CanonicalCharset(charset);
  word->bytes.clear();
  if (enc == 'b') {
    AppendBase64(text, word->bytes);
  } else {
    AppendQuotedPrintable(text, word->bytes, true);
  }
  word->end = close + 2;
  return true;
}

bool AllBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return IsSpace(c); });
}

}  // namespace

std::string DecodeHeaderText(std::string_view value, TextDecoder& decoder) {
  std::string out;
  out.reserve(value.size());
  std::string pendingCharset, pendingBytes;
  bool havePending = false;
  auto flush = [&] {
    if (havePending) decoder.Append(pendingCharset, pendingBytes, out);
    havePending = false;
    pendingBytes.clear();
  };
  size_t i = 0;
  EncodedWord word;
  WordEnd ends;
  while (i < value.size()) {
    size_t p = value.find("=?", i);
    while (p != std::string_view::npos && !ParseEncodedWord(value, p, ends, &word)) {
      p = value.find("=?", p + 2);
    }
    std::string_view plain = value.substr(i, p == std::string_view::npos ? p : p - i);
    if (!(havePending && p != std::string_view::npos && AllBlank(plain))) {
      flush();
      AppendUndeclaredText(plain, decoder.encoding(), out);
    }
    if (p == std::string_view::npos) break;
    // Words of one charset are joined before decoding: a character may be split between two.
    if (havePending && word.charset != pendingCharset) flush();
    pendingCharset = word.charset;
    pendingBytes += word.bytes;
    havePending = true;
    i = word.end;
  }
  flush();
  return out;
}

const Parameter* ParameterizedValue::Param(std::string_view name) const {
  for (const Parameter& p : params) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

namespace {

std::string PercentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A quoted string at s[pos] == '"': its text unescaped; pos moves past the closing quote.
std::string ReadQuoted(std::string_view s, size_t& pos) {
  std::string out;
  ++pos;
  while (pos < s.size() && s[pos] != '"') {
    if (s[pos] == '\\' && pos + 1 < s.size()) ++pos;
    out += s[pos++];
  }
  if (pos < s.size()) ++pos;
  return out;
}

}  // namespace

ParameterizedValue ParseParameterized(std::string_view text) {
  ParameterizedValue result;
  size_t semi = text.find(';');
  result.value = ToLowerAscii(TrimSpace(text.substr(0, semi)));
  struct Section {
    std::string value;
    bool extended;
  };
  std::map<std::string, std::map<int, Section>> continued;
  std::vector<std::string> order;
  // Where each name is in result.params: a field may hold thousands of parameters.
  std::unordered_map<std::string, size_t> where;
  size_t pos = semi == std::string_view::npos ? text.size() : semi + 1;
  while (pos < text.size()) {
    while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == ';')) ++pos;
    size_t eq = pos;
    while (eq < text.size() && text[eq] != '=' && text[eq] != ';') ++eq;
    std::string name = ToLowerAscii(TrimSpace(text.substr(pos, eq - pos)));
    pos = eq;
    if (pos >= text.size() || text[pos] == ';') continue;  // a name without a value
    ++pos;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    std::string value;
    if (pos < text.size() && text[pos] == '"') {
      value = ReadQuoted(text, pos);
      while (pos < text.size() && text[pos] != ';') ++pos;
    } else {
      size_t end = text.find(';', pos);
      if (end == std::string_view::npos) end = text.size();
      value.assign(TrimSpace(text.substr(pos, end - pos)));
      pos = end;
    }
    if (name.empty()) continue;
    // RFC 2231: name*=charset'lang'value, name*0=..., name*1*=...
    bool extended = name.back() == '*';
    if (extended) name.pop_back();
    int section = -1;
    size_t star = name.rfind('*');
    if (star != std::string::npos && star + 1 < name.size() &&
        std::all_of(name.begin() + static_cast<long>(star) + 1, name.end(), IsDigit)) {
      section = std::stoi(name.substr(star + 1, 4));
      name.erase(star);
    }
    if (section < 0 && !extended) {
      if (!where.count(name) && !continued.count(name)) {
        where.emplace(name, result.params.size());
        result.params.push_back({name, value, ""});
      }
      continue;
    }
    if (!continued.count(name)) order.push_back(name);
    continued[name].emplace(section < 0 ? 0 : section, Section{value, extended});
  }
  for (const std::string& name : order) {
    Parameter p{name, "", ""};
    bool first = true;
    for (const auto& [index, section] : continued[name]) {
      std::string_view v = section.value;
      if (section.extended && first) {
        // charset'language'text
        size_t q1 = v.find('\'');
        size_t q2 = q1 == std::string_view::npos ? q1 : v.find('\'', q1 + 1);
        if (q2 != std::string_view::npos) {
          p.charset = CanonicalCharset(v.substr(0, q1));
          if (p.charset.empty()) p.charset = "us-ascii";
          v = v.substr(q2 + 1);
        }
      }
      p.value += section.extended ? PercentDecode(v) : std::string(v);
      first = false;
    }
    // An extended value takes the place of a plain one of the same name.
    auto same = where.find(name);
    if (same != where.end()) {
      result.params[same->second] = p;
    } else {
      result.params.push_back(p);
    }
  }
  return result;
}

std::string DecodeParameter(const Parameter& param, TextDecoder& decoder) {
  std::string out;
  if (!param.charset.empty()) {
    decoder.Append(param.charset, param.value, out);
    return out;
  }
  return DecodeHeaderText(param.value, decoder);
}

namespace {

// The first mailbox of a list: up to the first comma outside quotes, comments and angle
// brackets.
std::string_view FirstMailbox(std::string_view s) {
  int depth = 0;
  bool quoted = false, angle = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (depth > 0) {
      if (c == '\\') ++i;
      else if (c == '(') ++depth;
      else if (c == ')') --depth;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      depth = 1;
    } else if (c == '<') {
      angle = true;
    } else if (c == '>') {
      angle = false;
    } else if (c == ',' && !angle) {
      // "Doe, John <j@x>" without quotes is common enough: a comma is only a separator when
      // what precedes it already holds an address.
      std::string_view head = s.substr(0, i);
      if (head.find('@') != std::string_view::npos || head.find('>') != std::string_view::npos) {
        return head;
      }
    }
  }
  return s;
}

// Splits a display phrase into its text (quotes removed) and drops comments; the text of the
// first comment goes to *comment.
std::string PhraseText(std::string_view s, std::string* comment) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '"') {
      out += ReadQuoted(s, i);
    } else if (c == '(') {
      int depth = 1;
      std::string text;
      ++i;
      while (i < s.size() && depth > 0) {
        if (s[i] == '\\' && i + 1 < s.size()) {
          text += s[i + 1];
          i += 2;
          continue;
        }
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) break;
        text += s[i++];
      }
      if (i < s.size()) ++i;
      if (comment && comment->empty()) *comment = text;
      out += ' ';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

namespace {

// A group ("Team: Ann <a@x>, Bob <b@x>;") without its name; other fields as they are.
std::string_view WithoutGroupName(std::string_view s) {
  bool quoted = false;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\') {
      ++i;
    } else if (quoted) {
      quoted = c != '"';
    } else if (depth > 0) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      depth = 1;
    } else if (c == '<' || c == '@') {
      return s;
    } else if (c == ':') {
      return s.substr(i + 1);
    }
  }
  return s;
}

}  // namespace

Mailbox ParseMailbox(std::string_view value, TextDecoder& decoder) {
  Mailbox box;
  std::string_view s = TrimSpace(FirstMailbox(WithoutGroupName(value)));
  if (!s.empty() && s.back() == ';') s = TrimSpace(s.substr(0, s.size() - 1));
  // The '<' of the address: the last one outside quotes.
  size_t lt = std::string_view::npos;
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    else if (s[i] == '\\') ++i;
    else if (s[i] == '<' && !quoted) lt = i;
  }
  std::string phrase;
  std::string comment;
  if (lt != std::string_view::npos) {
    size_t gt = s.find('>', lt);
    box.address.assign(TrimSpace(s.substr(lt + 1, gt == std::string_view::npos ? gt : gt - lt - 1)));
    phrase = PhraseText(s.substr(0, lt), &comment);
    if (TrimSpace(phrase).empty() && gt != std::string_view::npos) {
      PhraseText(s.substr(gt + 1), &comment);
      phrase = comment;
    }
  } else {
    std::string rest = PhraseText(s, &comment);
    box.address = CollapseSpace(rest);
    // "jane (home) @ example.org": an address holds no blanks; Pipermail's "jane at
    // example.org" keeps its own.
    if (box.address.find('@') != std::string::npos) {
      box.address.erase(std::remove(box.address.begin(), box.address.end(), ' '), box.address.end());
    }
    phrase = comment;
  }
  box.name = CollapseSpace(DecodeHeaderText(CollapseSpace(phrase), decoder));
  if (box.name == box.address) box.name.clear();
  return box;
}

}  // namespace sorvane::mail
