// Find and replace over the whole text.
#include "controls/edit/find_replace.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

bool IsMark(const std::string& s, size_t i) {
  return i + 1 < s.size() && s[i] == '^' && (s[i + 1] == 'P' || s[i + 1] == 'p');
}

// A match at index c of length f must not touch a word character on either side.
bool IsWholeWord(EdmState& st, const std::string& text, size_t c, size_t f) {
  if (c > 0 && st.host->IsAlphaNumeric(static_cast<unsigned char>(text[c - 1]))) return false;
  if (c + f < text.size() && st.host->IsAlphaNumeric(static_cast<unsigned char>(text[c + f])))
    return false;
  return true;
}

// Start indexes of the occurrences a left-to-right scan takes, skipping each match whole.
std::vector<size_t> ScanOccurrences(EdmState& st, const std::string& text,
                                    const std::string& find, bool wholeWord) {
  std::vector<size_t> hits;
  const size_t n = text.size(), f = find.size();
  if (f == 0 || f > n) return hits;
  size_t i = 0;
  while (i + f <= n) {
    const void* p = std::memchr(text.data() + i, find[0], n - f + 1 - i);
    if (p == nullptr) break;
    i = static_cast<size_t>(static_cast<const char*>(p) - text.data());
    if ((!wholeWord || IsWholeWord(st, text, i, f)) &&
        std::memcmp(text.data() + i, find.data(), f) == 0) {
      hits.push_back(i);
      i += f;
    } else {
      ++i;
    }
  }
  return hits;
}

}  // namespace

std::string edmTxtExpandBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t q = i; q < text.size(); ++q) {
    if (!IsMark(text, q)) continue;
    out.append(text, i, q - i);
    if (q > i && text[q - 1] == '^') {
      out += text[q + 1];  // an escaped mark stays "^P"
    } else {
      out += "\r\n";
    }
    i = q + 2;
    q = i - 1;
  }
  out.append(text, i, std::string::npos);
  return out;
}

int32_t edmTxtFind(EdmState& st, const std::string& text, bool backward, bool matchCase,
                   bool wholeWord, bool scrollToMatch) {
  if (text.empty() || static_cast<int64_t>(text.size()) > st.textLength) return 0;
  std::string find = edmTxtExpandBreaks(text);
  std::string full = edmTxtGet(st, false);
  if (!matchCase) {
    UpperCaseAnsi(full);
    UpperCaseAnsi(find);
  }
  const int64_t n = static_cast<int64_t>(full.size());
  const int64_t f = static_cast<int64_t>(find.size());
  int64_t start = static_cast<int64_t>(edmCaretOffset(st)) + 1;  // 1-based
  int64_t window = start - 1 - st.selLength;
  int64_t c = 0;  // 1-based match
  for (;;) {
    size_t hit;
    if (!backward) {
      if (n - f + 1 < start) return 0;
      hit = full.find(find, static_cast<size_t>(start - 1));
    } else {
      if (window < f) return 0;
      hit = full.rfind(find, static_cast<size_t>(window - f));
    }
    if (hit == std::string::npos) return 0;
    if (!wholeWord || IsWholeWord(st, full, hit, static_cast<size_t>(f))) {
      c = static_cast<int64_t>(hit) + 1;
      break;
    }
    start = static_cast<int64_t>(hit) + 1 + f;
    window = static_cast<int64_t>(hit);
  }

  // Line and columns of the match.
  int32_t line = 0;
  size_t lastBreak = std::string::npos;
  for (size_t at = 0; (at = full.find("\r\n", at)) != std::string::npos && at + 2 <= static_cast<size_t>(c);
       at += 2) {
    ++line;
    lastBreak = at;
  }
  const int32_t startCol = line == 0 ? static_cast<int32_t>(c - 1)
                                     : static_cast<int32_t>(std::max<int64_t>(
                                           0, c - 2 - (static_cast<int64_t>(lastBreak) + 1)));
  const int32_t findBreaks = edmCountLineBreaks(find);
  const int32_t endCol = findBreaks == 0
      ? startCol + static_cast<int32_t>(f)
      : static_cast<int32_t>(f - 1 - (static_cast<int64_t>(find.rfind("\r\n")) + 1));
  st.selStartCol = startCol;
  st.selStartLine = line;
  st.selEndCol = endCol;
  st.selEndLine = line + findBreaks;
  st.selLength = static_cast<int32_t>(f);
  st.caretCol = st.selEndCol;
  st.caretLine = st.selEndLine;
  if (scrollToMatch) {
    st.topLine = std::min(std::max(line - 1, 0), std::max(st.lastLine - st.visibleLines + 1, 0));
    edmRefresh(st, false);
  }
  return static_cast<int32_t>(c);
}

int32_t edmTxtReplaceAll(EdmState& st, const std::string& findText, const std::string& replaceText,
                         bool matchCase, bool wholeWord, const bool& stopAfterCount) {
  if (findText.empty() || static_cast<int64_t>(findText.size()) > st.textLength) return 0;
  std::string find = edmTxtExpandBreaks(findText);
  const std::string original = edmTxtGet(st, false);
  std::vector<size_t> hits;
  if (matchCase) {
    hits = ScanOccurrences(st, original, find, wholeWord);
  } else {
    std::string folded = original;
    UpperCaseAnsi(folded);
    UpperCaseAnsi(find);
    hits = ScanOccurrences(st, folded, find, wholeWord);
  }
  const int32_t count = static_cast<int32_t>(hits.size());
  if (stopAfterCount) return count;
  if (st.readOnly == 1 || count == 0) return 0;

  const std::string replacement = edmTxtExpandBreaks(replaceText);
  std::string output;
  output.reserve(original.size() - find.size() * hits.size() + replacement.size() * hits.size());
  size_t at = 0;
  for (size_t hit : hits) {
    output.append(original, at, hit - at);
    output += replacement;
    at = hit + find.size();
  }
  output.append(original, at, std::string::npos);
  if (output.empty()) return count;

  const int32_t caretCol = st.caretCol, caretLine = st.caretLine, topLine = st.topLine;
  std::vector<uint8_t> savedFlags;
  const int32_t savedLines = st.lastLine + 1;
  if (edmBookmarkCount(st) > 0) savedFlags = st.lineFlags;

  const int32_t before = st.undoCount;
  edmClear(st, true, false);
  st.caretCol = st.caretLine = 0;
  edmTxtInsert(st, output, 0, 0, true, true, kActionReplaceAll);
  if (!savedFlags.empty()) {
    const int32_t n = std::min(savedLines, st.lastLine + 1);
    std::copy(savedFlags.begin(), savedFlags.begin() + n, st.lineFlags.begin());
  }
  edmUndoGroup(st, before);

  st.caretLine = std::clamp(caretLine, 0, st.lastLine);
  st.caretCol = st.confineCaret ? std::min(caretCol, edmLineLength(st, st.caretLine)) : caretCol;
  st.topLine = topLine;
  edmDeselect(st, false);
  edmEnsureVisible(st);
  edmRefresh(st, true);
  return count;
}

}  // namespace sorvane
