// Line storage edits: every change of the lines and of their flags goes through here.
#include "controls/edit/line_store.h"

#include <algorithm>
#include <cstring>

#include "controls/edit/highlight.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/undo_log.h"

namespace sorvane {
namespace {

// Size of lineFlags after a reset or a fresh store, before lines are counted in.
constexpr size_t kFlagsAfterReset = 128;

// Pieces of text between CR LF pairs; a CR without LF is an ordinary byte.
template <typename Fn>
void ForEachLinePiece(const std::string& text, Fn&& fn) {
  // The callback always runs one time more than there are CR LF pairs. Empty text gives one empty
  // piece, and "a\r\n" gives "a" and "".
  size_t start = 0;
  for (size_t at = 0; (at = text.find('\r', at)) != std::string::npos;) {
    if (at + 1 < text.size() && text[at + 1] == '\n') {
      fn(text.data() + start, at - start);
      start = at + 2;
      at = start;
    } else {
      ++at;
    }
  }
  fn(text.data() + start, text.size() - start);
}

int32_t CountBreaks(const std::string& text) {
  int32_t n = 0;
  // Counts non-overlapping CR LF pairs; "\r\r\n" holds one. The count equals ForEachLinePiece's
  // piece count minus one.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

}  // namespace

int32_t edmCountLineBreaks(const std::string& text) { return CountBreaks(text); }

void edmTxtReset(EdmState& st) {
  edmDropHighlight(st);
  st.lines.assign(1, std::string());
  st.lines.shrink_to_fit();
  edmUndoClear(st);
  edmFlagsReset(st);
  // textLength counts bytes with two per line break, the same form edmTxtStoreLines measures.
  st.textLength = 0;
  st.lastLine = 0;
  st.caretCol = st.caretLine = 0;
  st.topLine = 0;
  st.selStartCol = st.selStartLine = st.selEndCol = st.selEndLine = 0;
  st.selLength = 0;
}

void edmTxtStoreLines(EdmState& st, const std::string& text) {
  edmDropHighlight(st);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(CountBreaks(text)) + 1);
  ForEachLinePiece(text, [&](const char* p, size_t n) { lines.emplace_back(p, n); });
  st.lines.swap(lines);
  st.textLength = static_cast<int32_t>(text.size());
  const int32_t n = static_cast<int32_t>(st.lines.size()) - 1;
  // lastLine is set to 0 first so edmFlagsInsert sizes and fills the flags as if all n new lines
  // were inserted at index 0. Only after that does lastLine take its real value.
  st.lastLine = 0;
  st.lineFlags.assign(kFlagsAfterReset, 0);
  edmFlagsInsert(st, 0, n);
  st.lastLine = n;
}

void edmTxtSplice(EdmState& st, int32_t col, int32_t line, const std::string& text) {
  // Empty text changes nothing and keeps the highlight.
  if (text.empty()) return;
  edmDropHighlight(st);
  line = std::clamp(line, 0, st.lastLine);
  std::string& old = st.lines[static_cast<size_t>(line)];
  col = std::clamp(col, 0, static_cast<int32_t>(old.size()));
  st.textLength += static_cast<int32_t>(text.size());
  const int32_t breaks = CountBreaks(text);
  if (breaks == 0) {
    old.insert(static_cast<size_t>(col), text);
    return;
  }
  // The first piece keeps the line's head, the last one gets its tail.
  const std::string tail = old.substr(static_cast<size_t>(col));
  old.resize(static_cast<size_t>(col));
  edmLinesInsert(st, line + 1, breaks);
  size_t target = static_cast<size_t>(line);
  ForEachLinePiece(text, [&](const char* p, size_t n) {
    std::string& dest = st.lines[target];
    if (target == static_cast<size_t>(line)) dest.append(p, n);
    else dest.assign(p, n);
    ++target;
  });
  st.lines[target - 1] += tail;
}

void edmTxtRemoveRange(EdmState& st) {
  edmDropHighlight(st);
  int32_t sl = std::clamp(st.selStartLine, 0, st.lastLine);
  int32_t el = std::clamp(st.selEndLine, 0, st.lastLine);
  int32_t sc = std::clamp(st.selStartCol, 0, edmLineLength(st, sl));
  int32_t ec = std::clamp(st.selEndCol, 0, edmLineLength(st, el));
  // The selection is ordered so its start comes first. The byte count is taken before the lines
  // change, and the selection fields themselves are left as they were.
  if (sl > el || (sl == el && sc > ec)) {
    std::swap(sl, el);
    std::swap(sc, ec);
  }
  st.textLength -= edmOffsetDelta(st, sc, sl, ec, el);
  std::string& first = st.lines[static_cast<size_t>(sl)];
  if (sl == el) {
    first.erase(static_cast<size_t>(sc), static_cast<size_t>(ec - sc));
    return;
  }
  // The first line keeps its head and gains the end line's tail. The lines after it, through the
  // end line, are removed.
  first.resize(static_cast<size_t>(sc));
  first.append(st.lines[static_cast<size_t>(el)], static_cast<size_t>(ec), std::string::npos);
  edmLinesRemove(st, sl + 1, el - sl);
}

void edmLinesInsert(EdmState& st, int32_t index, int32_t count) {
  edmDropHighlight(st);
  // At least one line is inserted, and index may be lastLine + 1 to append. Flags are not touched
  // here.
  count = std::max(count, 1);
  index = std::clamp(index, 0, st.lastLine + 1);
  st.lines.insert(st.lines.begin() + index, static_cast<size_t>(count), std::string());
  st.lastLine += count;
}

void edmLinesRemove(EdmState& st, int32_t index, int32_t count) {
  edmDropHighlight(st);
  index = std::clamp(index, 0, st.lastLine);
  // The text keeps at least one line.
  count = std::min({std::max(count, 1), st.lastLine, st.lastLine + 1 - index});
  // Example: with lastLine 0, count becomes 0 and nothing is removed.
  if (count <= 0) return;
  st.lines.erase(st.lines.begin() + index, st.lines.begin() + index + count);
  st.lastLine -= count;
}

void edmLineReplace(EdmState& st, int32_t index, const std::string& bytes) {
  // An index out of range is ignored and the highlight stays.
  if (index < 0 || index > st.lastLine) return;
  edmDropHighlight(st);
  st.lines[static_cast<size_t>(index)] = bytes;
}

void edmFlagsInsert(EdmState& st, int32_t index, int32_t count) {
  index = std::clamp(index, 0, st.lastLine + 1);
  count = std::max(count, 0);
  // The new vector is sized for lastLine + count plus 127 spare bytes. Callers therefore call this
  // before lastLine changes. The zeroed gap of count bytes opens at index.
  std::vector<uint8_t> flags(static_cast<size_t>(st.lastLine) + count + 127, 0);
  const size_t have = st.lineFlags.size();
  const size_t head = std::min(static_cast<size_t>(index), have);
  std::memcpy(flags.data(), st.lineFlags.data(), head);
  if (index <= st.lastLine && static_cast<size_t>(index) < have) {
    const size_t tail = std::min(static_cast<size_t>(st.lastLine + 1), have) - index;
    std::memcpy(flags.data() + index + count, st.lineFlags.data() + index, tail);
  }
  st.lineFlags.swap(flags);
}

void edmFlagsRemove(EdmState& st, int32_t index, int32_t count) {
  index = std::clamp(index, 0, st.lastLine + 1);
  count = std::clamp(count, 0, st.lastLine + 1 - index);
  // The byte at index and the count - 1 after it are dropped, and the tail moves down. As with
  // insert, the size is taken from lastLine before it changes.
  std::vector<uint8_t> flags(static_cast<size_t>(st.lastLine) - count + 127, 0);
  const size_t have = st.lineFlags.size();
  const size_t head = std::min(static_cast<size_t>(index), have);
  std::memcpy(flags.data(), st.lineFlags.data(), head);
  const size_t from = static_cast<size_t>(index) + count;
  const size_t to = std::min(static_cast<size_t>(st.lastLine) + 1, have);
  if (from < to) std::memcpy(flags.data() + index, st.lineFlags.data() + from, to - from);
  st.lineFlags.swap(flags);
}

void edmBookmarkReplyLines(EdmState& st) {
  if (st.lastLine == 0) return;
  edmSetBookmark(st, 0, true);
  for (int32_t i = 0; i <= st.lastLine; ++i)
    if (st.lines[static_cast<size_t>(i)].find("## REPLY ##") != std::string::npos)
      edmSetBookmark(st, i, true);
}

void edmSetBookmark(EdmState& st, int32_t line, bool on) {
  // Lines beyond the flag vector are ignored as well as lines beyond the text.
  if (line < 0 || line > st.lastLine || static_cast<size_t>(line) >= st.lineFlags.size()) return;
  uint8_t& f = st.lineFlags[static_cast<size_t>(line)];
  f = static_cast<uint8_t>(on ? (f | kBookmarkBit) : (f & ~kBookmarkBit));
}

bool edmIsBookmark(const EdmState& st, int32_t line) {
  if (line < 0 || line > st.lastLine || static_cast<size_t>(line) >= st.lineFlags.size())
    return false;
  return (st.lineFlags[static_cast<size_t>(line)] & kBookmarkBit) != 0;
}

void edmClearBookmarks(EdmState& st) {
  for (int32_t i = 0; i <= st.lastLine; ++i) edmSetBookmark(st, i, false);
}

void edmFlagsReset(EdmState& st) { st.lineFlags.assign(kFlagsAfterReset, 0); }

int32_t edmBookmarkCount(const EdmState& st) {
  int32_t n = 0;
  for (int32_t i = 0; i <= st.lastLine; ++i) n += edmIsBookmark(st, i) ? 1 : 0;
  return n;
}

int32_t edmBookmarkAfter(const EdmState& st, int32_t line) {
  // Returns the 1-based number of the first bookmark after line, or 0 when there is none; there is
  // no wrap-around.
  for (int32_t i = std::max(line + 1, 0); i <= st.lastLine; ++i)
    if (edmIsBookmark(st, i)) return i + 1;
  return 0;
}

int32_t edmBookmarkBefore(const EdmState& st, int32_t line) {
  // Same search backwards, starting just before line.
  for (int32_t i = std::min(line - 1, st.lastLine); i >= 0; --i)
    if (edmIsBookmark(st, i)) return i + 1;
  return 0;
}

}  // namespace sorvane
