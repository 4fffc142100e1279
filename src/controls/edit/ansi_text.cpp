// Word count, hard wrap and incoming-text conversions.
#include "controls/edit/ansi_text.h"

#include <utility>

#include "base/ansi_case.h"
#include "base/ansi_text.h"
#include "base/unicode_text.h"
#include "base/utf8.h"

namespace sorvane {
namespace {

using Byte = unsigned char;


bool IsWordByte(Byte b) {
  return (b >= 'A' && b <= 'Z') || b == '_' || b == '`' || (b >= 'a' && b <= 'z') ||
         (b >= 0xC0 && b <= 0xD6) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF6) ||
         b >= 0xF8 || IsAnsiApostrophe(b);
}
bool StartsNoWord(Byte b) { return b == 0x27 || b == 0x2D || b == '_' || b == '`' || b == 0xB4; }
bool IsOneLetterWord(Byte b) {
  switch (b) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
    case 0xE0: case 0xE1: case 0xE4: case 0xE5: case 0xE6: case 0xE8: case 0xE9:
    case 0xF2: case 0xF3: case 0xF6: case 0xF8: case 0xFD:
    case 0xC0: case 0xC1: case 0xC4: case 0xC5: case 0xC6: case 0xC8: case 0xC9:
    case 0xD2: case 0xD3: case 0xD6: case 0xD8: case 0xDD:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace {

// What the word count asks of a character.
struct WordKind {
  bool word = false;        // part of a word
  bool startsNone = false;  // a word never starts with it
  bool oneLetter = false;   // a word on its own
};

WordKind KindOfByte(Byte b) { return {IsWordByte(b), StartsNoWord(b), IsOneLetterWord(b)}; }

// Words are runs of word characters of two or more characters, or of one that is a word on its
// own. NEXT(text, i) gives the kind and the bytes of the character at byte i.
template <typename Next>
int CountWords(const std::string& text, Next&& next) {
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    const std::pair<WordKind, size_t> first = next(text, i);
    if (!first.first.word || first.first.startsNone) {
      i += first.second;
      continue;
    }
    size_t j = i + first.second;
    size_t characters = 1;
    for (;;) {
      if (j >= text.size()) break;
      const std::pair<WordKind, size_t> c = next(text, j);
      if (!c.first.word) break;
      j += c.second;
      ++characters;
    }
    if (characters >= 2 || first.first.oneLetter) ++count;
    i = j;
  }
  return count;
}

}  // namespace

int edmCountWords(const std::string& text) {
  return CountWords(text, [](const std::string& t, size_t i) {
    return std::make_pair(KindOfByte(static_cast<Byte>(t[i])), size_t{1});
  });
}

int edmCountWordsUtf8(const std::string& text) {
  // A character Windows-1252 holds counts by that code page's rules, so that a text counts
  // alike in either encoding; any other is a word character as Unicode has it (letters, marks,
  // numbers), and one alone is a word (Cyrillic "и", an ideograph).
  return CountWords(text, [](const std::string& t, size_t i) {
    const Utf8Char c = DecodeUtf8(t, i);
    Byte b = 0;
    if (AnsiByteOf(c.cp, &b)) return std::make_pair(KindOfByte(b), size_t{c.length});
    const bool word = IsWordCharacter(c.cp);
    return std::make_pair(WordKind{word, false, word}, size_t{c.length});
  });
}

namespace {

// One pass of the hard wrap. STEP(text, i) gives the cells and the bytes of the character at
// byte i; the counter counts cells.
template <typename Step>
std::string HardWrap(std::string text, int width, bool cleanControls, Step&& step) {
  long long counter = 0;
  long long space = -1;
  long long counterBeforeSpace = 0;
  const long long limit = static_cast<long long>(width) + 1;
  for (size_t i = 0; i < text.size();) {
    const std::pair<int, size_t> ch = step(text, i);
    Byte b = static_cast<Byte>(text[i]);
    if (cleanControls && (b <= 8 || b == 11 || b == 12 || (b >= 14 && b <= 31))) {
      b = ' ';
      text[i] = ' ';
    }
    if (b == '\r') {
      counter = 0;
      space = -1;
    } else if (b == ' ') {
      space = static_cast<long long>(i);
      counterBeforeSpace = counter;
    }
    counter += ch.first;
    if (counter > limit && space >= 0) {
      text[static_cast<size_t>(space)] = '\r';
      counter -= counterBeforeSpace;
      space = -1;
    }
    i += ch.second;
  }
  return text;
}

}  // namespace

std::string edmHardWrap(std::string text, int width, bool cleanControls) {
  return HardWrap(std::move(text), width, cleanControls,
                  [](const std::string&, size_t) { return std::pair<int, size_t>(1, 1); });
}

std::string edmHardWrapUtf8(std::string text, int width, bool cleanControls) {
  return HardWrap(std::move(text), width, cleanControls, [](const std::string& t, size_t i) {
    const Utf8Char ch = DecodeUtf8(t, i);
    return std::pair<int, size_t>(CharacterCells(ch.cp), ch.length);
  });
}

bool edmCleanNuls(std::string& text) {
  if (text.find('\0') == std::string::npos) return false;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\0') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\0') {
      out += "  ";
      ++i;
    }
  }
  text.swap(out);
  return true;
}

std::string edmExpandTabs(const std::string& text, int tabSize) {
  if (text.find('\t') == std::string::npos) return text;
  const std::string spaces(static_cast<size_t>(tabSize > 0 ? tabSize : 0), ' ');
  return edmReplaceByte(text, '\t', spaces.c_str());
}

std::string edmNormalizeLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  const size_t n = text.size();
  size_t from = 0;
  for (size_t at = 0; at < n; ++at) {
    const char c = text[at];
    if (c != '\r' && c != '\n') continue;
    out.append(text, from, at - from);
    out += "\r\n";
    if (c == '\r' && at + 1 < n && text[at + 1] == '\n') ++at;
    from = at + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string edmLineEndsToCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += c == '\n' ? '\r' : c;
  }
  return out;
}

std::string edmReplaceByte(const std::string& text, char from, const char* to) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == from) out += to;
    else out += c;
  }
  return out;
}

std::string edmReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at);
    out += to;
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace sorvane
