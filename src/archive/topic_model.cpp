// The topic rows, their fields and their sorting.
#include "archive/topic_model.h"

#include <algorithm>
#include <numeric>

#include "base/dates.h"
#include "base/decimal_text.h"

namespace sorvane {

namespace {

// BASIC-style MID: up to COUNT characters from 0-based START; "" when START is out of range.
std::string_view Mid(std::string_view s, long start, size_t count) {
  if (start < 0 || static_cast<size_t>(start) >= s.size()) return {};
  return s.substr(static_cast<size_t>(start), count);
}

unsigned char FoldAsciiLower(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}


}  // namespace

TopicModel::TopicModel(TopicView* view) : view_(view) {}

void TopicModel::SetView(TopicView* view) {
  view_ = view;
  Publish();
}

TopicModel::Row TopicModel::Measure(const std::string& text, size_t lineLength, int forum) const {
  Row row;
  row.lineLength = static_cast<uint32_t>(lineLength);
  row.forum = forum;
  size_t start = 0;
  for (uint8_t k = 0; k < 6; ++k) {
    const size_t tab = text.find('\t', start);
    const size_t end = tab == std::string::npos || tab > lineLength ? lineLength : tab;
    row.ends[k] = static_cast<uint32_t>(end);
    row.present = static_cast<uint8_t>(k + 1);
    if (end == lineLength) break;
    start = end + 1;
  }
  for (uint8_t k = row.present; k < 6; ++k) row.ends[k] = row.lineLength;
  return row;
}

void TopicModel::SetForumRows(int forum, const std::vector<std::string_view>& lines) {
  const std::string suffix = "\t" + PlainNumber(forum);
  // The old rows go first, so that the new ones take their memory: fresh memory costs more
  // than the copying under Wine. The view lets go of them before they go.
  if (view_) view_->ShowRows(nullptr, -1);
  toldLast_ = -1;
  std::vector<std::string>().swap(held_);
  rows_.clear();
  fields_.clear();
  rows_.reserve(lines.size() + 1);
  fields_.reserve(lines.size());
  for (std::string_view line : lines) {
    std::string text;
    text.reserve(line.size() + suffix.size());
    text.append(line);
    text += suffix;
    fields_.push_back(Measure(text, line.size(), forum));
    rows_.push_back(std::move(text));
  }
  rows_.emplace_back();
  Publish();
}

void TopicModel::StartOver() {
  // A second start before the view was told leaves it with the rows it has.
  if (held_.empty()) held_.swap(rows_);
  std::vector<std::string>(1).swap(rows_);
  std::vector<Row>().swap(fields_);
}

void TopicModel::Append(int forum, std::string_view line) {
  const std::string* before = rows_.data();
  std::string text;
  text.reserve(line.size() + 4);
  text.append(line);
  text += '\t';
  text += PlainNumber(forum);
  fields_.push_back(Measure(text, line.size(), forum));
  rows_.back() = std::move(text);
  rows_.emplace_back();
  // The view keeps the count it was told until Publish; it only needs the rows' new place.
  if (rows_.data() != before && view_ && held_.empty()) view_->ShowRows(rows_.data(), toldLast_);
}

void TopicModel::Publish(int32_t atMost) {
  toldLast_ = std::min(Last(), std::max<int32_t>(atMost, 0) - 1);
  if (view_) view_->ShowRows(rows_.data(), toldLast_);
  std::vector<std::string>().swap(held_);
}

std::string_view TopicModel::Field(int32_t i, int field) const {
  const Row& row = fields_[static_cast<size_t>(i)];
  const std::string& text = rows_[static_cast<size_t>(i)];
  if (field < 1 || field > row.present) return {};
  const size_t begin = field == 1 ? 0 : row.ends[static_cast<size_t>(field - 2)] + 1;
  const size_t end = row.ends[static_cast<size_t>(field - 1)];
  return begin <= end ? std::string_view(text).substr(begin, end - begin) : std::string_view();
}

TopicFields TopicModel::Fields(int32_t i) const {
  TopicFields f;
  f.subject = Field(i, 1);
  f.author = Field(i, 2);
  f.date = Field(i, 3);
  f.number = Field(i, 4);
  f.offset = LenientInt64(Field(i, 5));
  f.length = LenientInt64(Field(i, 6));
  const Row& row = fields_[static_cast<size_t>(i)];
  f.forum = row.forum;
  f.line = std::string_view(rows_[static_cast<size_t>(i)]).substr(0, row.lineLength);
  return f;
}

int32_t TopicModel::Sort(SortColumn column, bool ascending, int32_t selected) {
  const size_t count = fields_.size();
  if (count < 2) return Valid(selected) ? selected : -1;
  // Every key is made once per sort, folded, into one buffer kept from sort to sort (fresh
  // memory costs more than the sort itself under Wine); the first eight bytes of each, as one
  // number, decide most comparisons at once. Equal keys keep their order through the row
  // number.
  SortScratch& s = scratch_;
  s.keys.clear();
  s.spans.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const int32_t row = static_cast<int32_t>(i);
    const size_t begin = s.keys.size();
    switch (column) {
      case SortColumn::Topic: s.keys += Field(row, 1); break;
      case SortColumn::Name: s.keys += Field(row, 2); break;
      case SortColumn::Date: s.keys += DateSortKey(Field(row, 3)); break;
      case SortColumn::Forum: {
        const int forum = fields_[i].forum;
        if (forum >= 0 && forum < 16) s.keys += forumNames_[static_cast<size_t>(forum)];
        break;
      }
    }
    uint64_t prefix = 0;
    for (size_t k = begin; k < s.keys.size(); ++k) {
      const unsigned char c = FoldAsciiLower(static_cast<unsigned char>(s.keys[k]));
      s.keys[k] = static_cast<char>(c);
      if (k - begin < 8) prefix |= static_cast<uint64_t>(c) << (8 * (7 - (k - begin)));
    }
    s.spans[i] = KeySpan{prefix, static_cast<uint32_t>(begin),
                         static_cast<uint32_t>(s.keys.size() - begin)};
  }
  const char* keys = s.keys.data();
  auto compare = [&](uint32_t a, uint32_t b) {
    const KeySpan& x = s.spans[a];
    const KeySpan& y = s.spans[b];
    if (x.prefix != y.prefix) return x.prefix < y.prefix ? -1 : 1;
    const uint32_t n = std::min(x.length, y.length);
    for (uint32_t k = 8; k < n; ++k) {
      const unsigned char p = static_cast<unsigned char>(keys[x.offset + k]);
      const unsigned char q = static_cast<unsigned char>(keys[y.offset + k]);
      if (p != q) return p < q ? -1 : 1;
    }
    // Within the first eight bytes a shorter key padded with zeros can tie a longer one that
    // holds zero bytes: the bytes decide, then the lengths (a prefix first).
    for (uint32_t k = 0; k < std::min<uint32_t>(n, 8); ++k) {
      const unsigned char p = static_cast<unsigned char>(keys[x.offset + k]);
      const unsigned char q = static_cast<unsigned char>(keys[y.offset + k]);
      if (p != q) return p < q ? -1 : 1;
    }
    return x.length < y.length ? -1 : (x.length > y.length ? 1 : 0);
  };
  s.order.resize(count);
  std::iota(s.order.begin(), s.order.end(), 0u);
  std::sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) {
    const int c = compare(a, b);
    if (c != 0) return ascending ? c < 0 : c > 0;
    return a < b;
  });

  // The rows move into their new places where they are, cycle by cycle: no second copy.
  s.placed.assign(count, 0);
  int32_t moved = -1;
  for (size_t start = 0; start < count; ++start) {
    if (s.placed[start]) continue;
    size_t at = start;
    std::string text = std::move(rows_[start]);
    const Row row = fields_[start];
    for (;;) {
      s.placed[at] = 1;
      const size_t from = s.order[at];
      if (from == start) {
        rows_[at] = std::move(text);
        fields_[at] = row;
        break;
      }
      rows_[at] = std::move(rows_[from]);
      fields_[at] = fields_[from];
      at = from;
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (static_cast<int32_t>(s.order[i]) == selected) moved = static_cast<int32_t>(i);
  Publish();
  return moved;
}

int32_t TopicModel::Find(std::string_view text) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (rows_[static_cast<size_t>(i)] == text) return i;
  return -1;
}

std::string DateSortKey(std::string_view d) {
  const size_t blank = d.find(' ');
  const long p = blank == std::string_view::npos ? -1 : static_cast<long>(blank);
  std::string month(p < 0 ? std::string_view() : d.substr(0, static_cast<size_t>(p)));
  if (const int m = MonthNumber(month)) month = (m < 10 ? "0" : "") + std::to_string(m);
  std::string key;
  key += Mid(d, p + 5, 4);   // year
  key += month;
  key += Mid(d, p + 1, 2);   // day
  key += d.size() >= 2 ? d.substr(d.size() - 2) : d;  // AM or PM
  key += Mid(d, p + 10, 5);  // hh:mm
  return key;
}

}  // namespace sorvane
