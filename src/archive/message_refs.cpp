// The lines of FORUMn.REF.
#include "archive/message_refs.h"

#include <utility>

#include "base/decimal_text.h"
#include "base/file.h"

namespace sorvane {

namespace {

void AppendClean(std::string& out, std::string_view text) {
  for (char c : text) {
    // Bytes up to 0x20 (blank, TAB, CR, LF, control bytes) are dropped. The unsigned cast keeps
    // bytes from 0x80 up, which would read as negative in a signed char.
    if (static_cast<unsigned char>(c) > 0x20) out += c;
  }
}

bool AllDigits(std::string_view text) {
  // At most eighteen digits, so the sum in ParseRefsLine stays below 10^18 and cannot overflow 64
  // bits. An empty field is no number.
  if (text.empty() || text.size() > 18) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string ForumRefsFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".REF"; }

std::string FormatRefsLine(int64_t number, std::string_view id, std::string_view inReplyTo,
                           std::string_view references) {
  std::string line = PlainNumber(number);
  line.reserve(line.size() + id.size() + inReplyTo.size() + references.size() + 3);
  line += '\t';
  AppendClean(line, id);
  line += '\t';
  AppendClean(line, inReplyTo);
  line += '\t';
  // One blank between ids, none at either end.
  size_t i = 0;
  bool first = true;
  // Any run of bytes up to 0x20 separates ids: "a  b\t c " gives "a b c".
  while (i < references.size()) {
    while (i < references.size() && static_cast<unsigned char>(references[i]) <= 0x20) ++i;
    size_t start = i;
    while (i < references.size() && static_cast<unsigned char>(references[i]) > 0x20) ++i;
    if (i == start) break;
    if (!first) line += ' ';
    line.append(references.substr(start, i - start));
    first = false;
  }
  return line;
}

bool ParseRefsLine(std::string_view line, int64_t* number, MessageRefs* refs) {
  std::string_view fields[4];
  size_t start = 0;
  for (int f = 0; f < 4; ++f) {
    // The first three fields end at a TAB, and the fourth runs to the end of the line. A TAB
    // inside the fourth is refused below, so a line holds exactly three TABs: "7\tx\t\t" gives 7,
    // id "x" and two empty fields.
    size_t tab = f < 3 ? line.find('\t', start) : line.size();
    if (tab == std::string_view::npos) return false;
    fields[f] = line.substr(start, tab - start);
    start = tab + 1;
  }
  if (fields[3].find('\t') != std::string_view::npos || !AllDigits(fields[0])) return false;
  int64_t n = 0;
  for (char c : fields[0]) n = n * 10 + (c - '0');
  *number = n;
  *refs = {fields[1], fields[2], fields[3]};
  // A line from a CR LF file keeps its CR only in the last field, so only there is it taken off.
  if (!refs->references.empty() && refs->references.back() == '\r') {
    refs->references.remove_suffix(1);
  }
  return true;
}

void RefsTable::Clear() {
  bytes_.clear();
  dense_.clear();
  present_.clear();
  sparse_.clear();
  count_ = 0;
}

void RefsTable::Read(std::string bytes) {
  Clear();
  bytes_ = std::move(bytes);
  const std::string_view all = bytes_;
  // Every line is one message at most: numbers below that many lines are kept in the array.
  size_t lines = 0;
  for (char c : all) lines += c == '\n';
  // With 500 lines, 1523 gets an array slot and 1524 a map entry, so the arrays and the map never
  // hold the same number.
  const size_t denseLimit = lines + 1024;
  dense_.reserve(lines);
  present_.reserve(lines);
  size_t start = 0;
  while (start < all.size()) {
    const size_t lf = all.find('\n', start);
    if (lf == std::string_view::npos) break;  // an import stopped while writing it
    int64_t number;
    MessageRefs refs;
    if (ParseRefsLine(all.substr(start, lf - start), &number, &refs)) {
      const auto n = static_cast<uint64_t>(number);
      if (n < denseLimit) {
        if (n >= dense_.size()) {
          dense_.resize(static_cast<size_t>(n) + 1);
          present_.resize(dense_.size(), 0);
        }
        // count_ counts numbers, not lines: a repeated number replaces its refs without counting
        // again.
        count_ += present_[n] ? 0 : 1;
        dense_[n] = refs;
        present_[n] = 1;
      } else {
        count_ += sparse_.count(number) ? 0 : 1;
        sparse_[number] = refs;
      }
    }
    start = lf + 1;
  }
}

const MessageRefs* RefsTable::Find(int64_t number) const {
  // Every number below dense_.size() was under the limit when read, so a miss here needs no second
  // lookup. Negative numbers go to the map, which never holds them.
  if (number >= 0 && static_cast<uint64_t>(number) < dense_.size()) {
    return present_[static_cast<size_t>(number)] ? &dense_[static_cast<size_t>(number)] : nullptr;
  }
  auto it = sparse_.find(number);
  return it == sparse_.end() ? nullptr : &it->second;
}

const MessageRefs* ArchiveRefs::Find(int forum, int64_t number) {
  if (forum < 1 || forum >= static_cast<int>(tables_.size())) return nullptr;
  std::unique_ptr<RefsTable>& table = tables_[static_cast<size_t>(forum)];
  // The table is made on the first question even when the file can't be read, so an unreadable
  // file is tried once and gives null after that.
  if (!table) {
    table = std::make_unique<RefsTable>();
    std::string bytes;
    if (ReadWholeFile(folder_ + ForumRefsFileName(forum), &bytes)) table->Read(std::move(bytes));
  }
  return table->Find(number);
}

}  // namespace sorvane
