// The line colourers. Each scans an upper-case copy of the row and takes what it draws from the
// row as stored, at the same columns.
#include "controls/edit/syntax_colour.h"

#include "controls/edit/ansi_text.h"

namespace sorvane {
namespace {

bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '$' || c == '%' ||
         c == '&' || c == '?' || c == '_';
}

std::string Upper(const std::string& s) {
  std::string u = s;
  UpperCaseAnsi(u);
  return u;
}

// The rest of the row from `from` split at the first of `stops`: the part before in `before`,
// the part from that byte on in comment colour.
void SplitTail(std::vector<SyntaxSpan>& spans, const std::string& text, int32_t col,
               const char* stops, int32_t before) {
  const size_t cut = text.find_first_of(stops);
  if (cut == std::string::npos) {
    spans.push_back({col, text, before});
    return;
  }
  if (cut > 0) spans.push_back({col, text.substr(0, cut), before});
  spans.push_back({col + static_cast<int32_t>(cut), text.substr(cut), kColourComment});
}

// A BASIC word from `start` to `end` (0-based, end excluded); true when it ends the scan.
bool EndBasicWord(std::vector<SyntaxSpan>& spans, const std::string& row, const std::string& up,
                  size_t start, size_t end, int32_t keywordCase, const KeywordTable& keywords) {
  const std::string word = up.substr(start, end - start);
  const int32_t col = static_cast<int32_t>(start);
  if (word == "#XBFORMS") {
    spans.push_back({col, "#XBForms" + row.substr(end), kColourMeta});
    return true;
  }
  if (word == "REM") {
    spans.push_back({col, "REM" + row.substr(end), kColourComment});
    return true;
  }
  if (word == "ASM") {
    SplitTail(spans, "ASM" + row.substr(end), col, ";", kColourAsm);
    return true;
  }
  if (edmIsKeyword(keywords, word))
    spans.push_back({col, edmKeywordForm(row.substr(start, end - start), keywordCase), kColourKeyword});
  return false;
}

// The partner of the quote at `open`, npos when there is none.
size_t ClosingQuote(const std::string& up, size_t open) { return up.find('"', open + 1); }

// A quoted string of HTML and resource scripts: coloured only with its closing quote, which the
// scan then goes on after; the pending word is dropped.
void QuotedString(std::vector<SyntaxSpan>& spans, const std::string& row, const std::string& up,
                  size_t& i, size_t& wordStart) {
  const size_t close = ClosingQuote(up, i);
  if (close == std::string::npos) return;
  spans.push_back({static_cast<int32_t>(i), row.substr(i, close - i + 1), kColourString});
  wordStart = std::string::npos;
  i = close;
}

}  // namespace

std::string edmKeywordForm(const std::string& typed, int32_t keywordCase) {
  std::string form = typed;
  switch (keywordCase) {
    case 1: UpperCaseAnsi(form); break;
    case 2: CapitalizeAnsi(form); break;
    case 3: LowerCaseAnsi(form); break;
    default: break;
  }
  return form;
}

std::vector<SyntaxSpan> edmColourBasic(const std::string& row, int32_t keywordCase,
                                       const KeywordTable& keywords) {
  std::vector<SyntaxSpan> spans;
  const std::string up = Upper(row);
  const size_t len = up.size();
  size_t wordStart = std::string::npos;
  auto endWord = [&](size_t at) {
    if (wordStart == std::string::npos) return false;
    const bool stop = EndBasicWord(spans, row, up, wordStart, at, keywordCase, keywords);
    wordStart = std::string::npos;
    return stop;
  };
  for (size_t i = 0; i <= len; ++i) {
    if (i == len) {
      endWord(i);
      break;
    }
    const unsigned char c = static_cast<unsigned char>(up[i]);
    if (IsWordByte(c)) {
      if (wordStart != std::string::npos) continue;
      if (c == '_') {
        // A line continuation: the rest of the line is a remark.
        spans.push_back({static_cast<int32_t>(i), row.substr(i), kColourComment});
        break;
      }
      wordStart = i;
      continue;
    }
    if (c == '\'') {
      if (endWord(i)) break;
      spans.push_back({static_cast<int32_t>(i), row.substr(i), kColourComment});
      break;
    }
    if (c == '"') {
      if (endWord(i)) break;
      size_t close = ClosingQuote(up, i);
      if (close == std::string::npos) close = len - 1;
      spans.push_back({static_cast<int32_t>(i), row.substr(i, close - i + 1), kColourString});
      i = close;
      continue;
    }
    if (c == '!') {
      if (i == 0 || up[i - 1] == ' ') {
        if (endWord(i)) break;
        SplitTail(spans, row.substr(i), static_cast<int32_t>(i), ";'", kColourAsm);
        break;
      }
      continue;  // neither starts nor ends a word
    }
    if (endWord(i)) break;
  }
  return spans;
}

std::vector<SyntaxSpan> edmColourHtml(const std::string& row, int32_t keywordCase,
                                      const KeywordTable& keywords) {
  std::vector<SyntaxSpan> spans;
  const std::string up = Upper(row);
  bool inTag = false;
  size_t wordStart = std::string::npos;
  auto endWord = [&](size_t at) {
    if (wordStart != std::string::npos && edmIsKeyword(keywords, up.substr(wordStart, at - wordStart)))
      spans.push_back({static_cast<int32_t>(wordStart),
                       edmKeywordForm(row.substr(wordStart, at - wordStart), keywordCase),
                       kColourKeyword});
    wordStart = std::string::npos;
  };
  for (size_t i = 0; i < up.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(up[i]);
    if (c == '<') {
      endWord(i);
      inTag = true;
      continue;
    }
    if (inTag && (IsWordByte(c) || c == '-')) {
      if (wordStart == std::string::npos) wordStart = i;
      continue;
    }
    if (inTag && c == '"') {
      QuotedString(spans, row, up, i, wordStart);
      continue;
    }
    endWord(i);
    if (c == '>') inTag = false;
  }
  // A tag may go on on the next line: its last word still counts.
  if (inTag) endWord(up.size());
  return spans;
}

std::vector<SyntaxSpan> edmColourRc(const std::string& row, const KeywordTable& keywords) {
  std::vector<SyntaxSpan> spans;
  const std::string up = Upper(row);
  size_t wordStart = std::string::npos;
  auto endWord = [&](size_t at) {
    if (wordStart != std::string::npos && edmIsKeyword(keywords, up.substr(wordStart, at - wordStart)))
      spans.push_back({static_cast<int32_t>(wordStart), row.substr(wordStart, at - wordStart),
                       kColourKeyword});
    wordStart = std::string::npos;
  };
  for (size_t i = 0; i < up.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(up[i]);
    if (IsWordByte(c)) {
      if (wordStart == std::string::npos) wordStart = i;
      continue;
    }
    if (c == '/') {
      if (i + 1 < up.size() && up[i + 1] == '/') {
        spans.push_back({static_cast<int32_t>(i), row.substr(i), kColourComment});
        return spans;
      }
      continue;
    }
    if (c == '"') {
      QuotedString(spans, row, up, i, wordStart);
      continue;
    }
    endWord(i);
  }
  // A keyword alone at the end of a line (BEGIN, END) is still a keyword.
  endWord(up.size());
  return spans;
}

}  // namespace sorvane
