// Find and replace over the whole text.
#include "controls/edit/find_replace.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/unicode_text.h"
#include "base/utf8.h"
#include "controls/edit/ansi_text.h"
#include "controls/edit/caret_view.h"
#include "controls/edit/editor_commands.h"
#include "controls/edit/line_store.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/text_step.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

bool IsMark(const std::string& s, size_t i) {
  // Requires a second byte after '^', so a trailing '^' is not a mark.
  return i + 1 < s.size() && s[i] == '^' && (s[i + 1] == 'P' || s[i + 1] == 'p');
}

// A match at index c of length f must not touch a word character on either side.
bool IsWholeWord(EdmState& st, const std::string& text, size_t c, size_t f) {
  // The host judges each neighbouring byte alone. The start and end of the text count as
  // boundaries.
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
  // An empty pattern, or one longer than the text, gives no hits.
  if (f == 0 || f > n) return hits;
  size_t i = 0;
  while (i + f <= n) {
    // memchr looks only for the first byte, and only up to index n - f where a full match still
    // fits. For example, n = 10 and f = 3 search indexes 0 to 7, so memcmp never reads past the
    // end.
    const void* p = std::memchr(text.data() + i, find[0], n - f + 1 - i);
    if (p == nullptr) break;
    i = static_cast<size_t>(static_cast<const char*>(p) - text.data());
    if ((!wholeWord || IsWholeWord(st, text, i, f)) &&
        std::memcmp(text.data() + i, find.data(), f) == 0) {
      hits.push_back(i);
      // A hit skips its whole length, so occurrences never overlap. For example, "aaa" in "aaaa"
      // is counted once, at 0.
      i += f;
    } else {
      ++i;
    }
  }
  return hits;
}

// UTF-8 mode: a match must not touch a letter, mark or number of any script.
bool IsWholeUtf8Word(const std::string& text, size_t begin, size_t end) {
  // The character before BEGIN is found by stepping back to its start. Both neighbours are decoded
  // as code points, and the text's edges count as boundaries.
  if (begin > 0 && IsWordCharacter(DecodeUtf8(text, PrevUtf8Char(text, begin)).cp)) return false;
  return end >= text.size() || !IsWordCharacter(DecodeUtf8(text, end).cp);
}

// Occurrences of FIND in the whole text in UTF-8 mode, as original [begin, end) byte ranges;
// without matchCase both sides are case-folded. A well-formed FIND can only match at character
// starts, since a lead byte or an ASCII byte always begins a character.
class Utf8Matcher {
 public:
  // Keeps a reference to ORIGINAL, which must outlive the matcher. Without matchCase, the text is
  // folded once here and the needle is folded the same way.
  Utf8Matcher(const std::string& original, const std::string& find, bool matchCase,
              bool wholeWord)
      : original_(original), wholeWord_(wholeWord) {
    if (matchCase) {
      needle_ = find;
    } else {
      folded_ = std::make_unique<FoldedUtf8>(original);
      needle_ = edmFoldUtf8(find);
    }
  }

  // The first occurrence that starts at or after FROM; false when there is none.
  bool NextFrom(int32_t from, int32_t& begin, int32_t& end) const {
    if (needle_.empty()) return false;
    const std::string& hay = folded_ ? folded_->text : original_;
    from = std::clamp(from, 0, static_cast<int32_t>(original_.size()));
    // FROM is an original offset clamped to [0, size]. In folded mode, folded[from] maps it into
    // the folded text.
    size_t at = folded_ ? static_cast<size_t>(folded_->folded[static_cast<size_t>(from)])
                        : static_cast<size_t>(from);
    // Each candidate is mapped back to an original [begin, end) through Begin and End. One that
    // fails the whole-word test is passed by a single byte.
    for (; (at = hay.find(needle_, at)) != std::string::npos; ++at) {
      begin = folded_ ? folded_->Begin(at) : static_cast<int32_t>(at);
      end = folded_ ? folded_->End(at, needle_.size()) : static_cast<int32_t>(at + needle_.size());
      if (!wholeWord_ ||
          IsWholeUtf8Word(original_, static_cast<size_t>(begin), static_cast<size_t>(end)))
        return true;
    }
    return false;
  }

 private:
  const std::string& original_;
  bool wholeWord_;
  std::unique_ptr<FoldedUtf8> folded_;
  std::string needle_;
};

// edmTxtFind in UTF-8 mode: the first occurrence from the caret on, or backward the last one
// that ends before the selection; selected, with the caret at its end.
int32_t FindUtf8(EdmState& st, const std::string& text, bool backward, bool matchCase,
                 bool wholeWord, bool scrollToMatch) {
  // Returns 0 when nothing matches, otherwise the 1-based original offset of the match start.
  const std::string full = edmTxtGet(st, false);
  const Utf8Matcher matcher(full, edmTxtExpandBreaks(text), matchCase, wholeWord);
  const int32_t caret = edmCaretOffset(st);
  int32_t begin = 0, end = 0;
  bool found = false;
  if (!backward) {
    found = matcher.NextFrom(caret, begin, end);
  } else {
    // windowEnd is caret minus selection length, which is the selection start when the caret is at
    // its end. The scan keeps the last match ending at or before it. For example, caret 20 with 5
    // selected gives 15: a match at [10,15) is kept, and one at [12,17) stops the loop.
    const int32_t windowEnd = caret - st.selLength;
    int32_t b = 0, e = 0;
    for (int32_t from = 0; matcher.NextFrom(from, b, e) && e <= windowEnd; from = b + 1) {
      begin = b, end = e;
      found = true;
    }
  }
  if (!found) return 0;
  edmPositionOf(st, begin, st.selStartCol, st.selStartLine);
  edmPositionOf(st, end, st.selEndCol, st.selEndLine);
  st.selLength = end - begin;
  st.caretCol = st.selEndCol;
  st.caretLine = st.selEndLine;
  if (scrollToMatch) {
    st.topLine = std::min(std::max(st.selStartLine - 1, 0),
                          std::max(st.lastLine - st.visibleLines + 1, 0));
    edmRefresh(st, false);
  }
  return begin + 1;
}

}  // namespace

// Each "^P" or "^p" becomes CRLF, for example "a^pb" becomes "a\r\nb". After a '^', the '^'
// already copied is followed by the letter, so "^^P" becomes "^P". Setting q = i - 1 resumes right
// after the pair.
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
  if (edmIsUtf8(st)) {
    // Folded text may be longer or shorter than the original: no length test up front.
    if (text.empty() || st.textLength == 0) return 0;
    return FindUtf8(st, text, backward, matchCase, wholeWord, scrollToMatch);
  }
  if (text.empty() || static_cast<int64_t>(text.size()) > st.textLength) return 0;
  std::string find = edmTxtExpandBreaks(text);
  std::string full = edmTxtGet(st, false);
  if (!matchCase) {
    UpperCaseAnsi(full);
    UpperCaseAnsi(find);
  }
  const int64_t n = static_cast<int64_t>(full.size());
  const int64_t f = static_cast<int64_t>(find.size());
  // start is the 1-based caret offset. window is the 0-based selection start. For example, caret
  // offset 20 with 5 selected gives start 21 and window 15, so a backward match must end at or
  // before 15.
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
    // After a whole-word rejection, forward search resumes past the hit's end. Backward search
    // must end at or before the hit's start.
    start = static_cast<int64_t>(hit) + 1 + f;
    window = static_cast<int64_t>(hit);
  }

  // Line and columns of the match.
  int32_t line = 0;
  size_t lastBreak = std::string::npos;
  // Counts the CRLFs that end at or before the 1-based start c, giving the 0-based line and the
  // last break. For example, in "ab\r\ncd" a match at "c" has c = 5, so line is 1 and startCol is
  // max(0, 5 - 2 - 3) = 0.
  for (size_t at = 0; (at = full.find("\r\n", at)) != std::string::npos && at + 2 <= static_cast<size_t>(c);
       at += 2) {
    ++line;
    lastBreak = at;
  }
  const int32_t startCol = line == 0 ? static_cast<int32_t>(c - 1)
                                     : static_cast<int32_t>(std::max<int64_t>(
                                           0, c - 2 - (static_cast<int64_t>(lastBreak) + 1)));
  const int32_t findBreaks = edmCountLineBreaks(find);
  // A multi-line pattern ends at its length after its last CRLF. For example, "x\r\nyz" gives 5 -
  // 1 - 2 = 2.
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
  // Returns the 1-based offset of the match start.
  return static_cast<int32_t>(c);
}

// Counts every occurrence first. Unless only counting or read-only, it rebuilds the whole text
// with each occurrence replaced and reinserts it. It returns the count, or 0 when read-only or
// nothing matched.
int32_t edmTxtReplaceAll(EdmState& st, const std::string& findText, const std::string& replaceText,
                         bool matchCase, bool wholeWord, const bool& stopAfterCount) {
  const bool utf8 = edmIsUtf8(st);
  if (findText.empty() || (!utf8 && static_cast<int64_t>(findText.size()) > st.textLength))
    return 0;
  std::string find = edmTxtExpandBreaks(findText);
  const std::string original = edmTxtGet(st, false);
  // Each occurrence as [begin, end) of the original text.
  std::vector<std::pair<size_t, size_t>> hits;
  if (utf8) {
    const Utf8Matcher matcher(original, find, matchCase, wholeWord);
    // from moves to the hit's end, or one byte past its start if that is further, so hits do not
    // overlap and the loop ends.
    for (int32_t b = 0, e = 0, from = 0; matcher.NextFrom(from, b, e); from = std::max(e, b + 1))
      hits.emplace_back(static_cast<size_t>(b), static_cast<size_t>(e));
  } else {
    std::vector<size_t> starts;
    if (matchCase) {
      starts = ScanOccurrences(st, original, find, wholeWord);
    } else {
      std::string folded = original;
      UpperCaseAnsi(folded);
      UpperCaseAnsi(find);
      starts = ScanOccurrences(st, folded, find, wholeWord);
    }
    // ANSI hits cover the pattern's byte length at the same offsets in the original.
    for (size_t at : starts) hits.emplace_back(at, at + find.size());
  }
  const int32_t count = static_cast<int32_t>(hits.size());
  // A count-only call returns the count even for read-only text, and changes nothing.
  if (stopAfterCount) return count;
  if (st.readOnly == 1 || count == 0) return 0;

  const std::string replacement = edmTxtExpandBreaks(replaceText);
  std::string output;
  output.reserve(original.size() + replacement.size() * hits.size());
  size_t at = 0;
  for (const auto& [begin, end] : hits) {
    output.append(original, at, begin - at);
    output += replacement;
    at = end;
  }
  output.append(original, at, std::string::npos);
  if (output.empty()) return count;

  // The caret, top line and bookmark flags are saved because the whole text is cleared and
  // reinserted. The flags go back by line number, for the lines that still exist.
  const int32_t caretCol = st.caretCol, caretLine = st.caretLine, topLine = st.topLine;
  std::vector<uint8_t> savedFlags;
  const int32_t savedLines = st.lastLine + 1;
  if (edmBookmarkCount(st) > 0) savedFlags = st.lineFlags;

  // Undo entries recorded from this count on, by the clear and the insert, are grouped together.
  const int32_t before = st.undoCount;
  edmClear(st, true, false);
  st.caretCol = st.caretLine = 0;
  edmTxtInsert(st, output, 0, 0, true, true, kActionReplaceAll);
  if (!savedFlags.empty()) {
    const int32_t n = std::min(savedLines, st.lastLine + 1);
    std::copy(savedFlags.begin(), savedFlags.begin() + n, st.lineFlags.begin());
  }
  edmUndoGroup(st, before);

  // The caret line is clamped to the new last line. The column is trimmed to the line when
  // confineCaret is set. The selection is then dropped and the view follows the caret.
  st.caretLine = std::clamp(caretLine, 0, st.lastLine);
  st.caretCol = st.confineCaret ? std::min(caretCol, edmLineLength(st, st.caretLine)) : caretCol;
  st.topLine = topLine;
  edmDeselect(st, false);
  edmEnsureVisible(st);
  edmRefresh(st, true);
  return count;
}

}  // namespace sorvane
