// The topic rows and their sorting.
#include "archive/topic_model.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "archive/index_file.h"
#include "base/dates.h"

namespace sorvane {

namespace {

// Texts of appended rows go into blocks of this size (a longer text gets a block of its own).
constexpr size_t kBlockBytes = size_t{64} << 10;

// BASIC-style MID: up to COUNT characters from 0-based START; "" when START is out of range.
std::string_view Mid(std::string_view s, long start, size_t count) {
  if (start < 0 || static_cast<size_t>(start) >= s.size()) return {};
  return s.substr(static_cast<size_t>(start), count);
}

unsigned char FoldAsciiLower(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string_view TopicModel::RowSet::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* at;
  if (text.size() > kBlockBytes / 4) {
    // A long text gets a block of its own; the block being filled stays the one to fill.
    blocks.emplace_back(new char[text.size()]);
    at = blocks.back().get();
  } else {
    if (text.size() > blockFree) {
      blocks.emplace_back(new char[kBlockBytes]);
      next = blocks.back().get();
      blockFree = kBlockBytes;
    }
    at = next;
    next += text.size();
    blockFree -= text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return std::string_view(at, text.size());
}

TopicModel::TopicModel(TopicView* view) : view_(view) {}

void TopicModel::SetView(TopicView* view) {
  view_ = view;
  Publish();
}

void TopicModel::Tell(int32_t last) {
  toldLast_ = last;
  if (view_) view_->ShowRows(last);
}

void TopicModel::SetForumIndex(int forum, std::string bytes, bool lastLineWithoutEnd) {
  // The old rows go first, so that the new ones can take their memory; the view lets go of
  // them before they go.
  Tell(-1);
  held_.reset();
  rows_.reset();
  try {
    rows_ = std::make_unique<RowSet>();
    rows_->file = std::move(bytes);
    const std::string_view file = rows_->file;
    rows_->entries.reserve(CountIndexLines(file, lastLineWithoutEnd));
    ForEachIndexLine(file, lastLineWithoutEnd, [&](std::string_view line) {
      rows_->entries.push_back(ParseIndexLine(line, forum));
    });
  } catch (const std::bad_alloc&) {
    rows_.reset();
    rows_ = std::make_unique<RowSet>();
  }
  Publish();
}

void TopicModel::SetForumRows(int forum, const std::vector<std::string_view>& lines) {
  Tell(-1);
  held_.reset();
  rows_.reset();
  try {
    rows_ = std::make_unique<RowSet>();
    rows_->entries.reserve(lines.size());
    for (std::string_view line : lines)
      rows_->entries.push_back(ParseIndexLine(rows_->Keep(line), forum));
  } catch (const std::bad_alloc&) {
    rows_.reset();
    rows_ = std::make_unique<RowSet>();
  }
  Publish();
}

void TopicModel::StartOver() {
  // A second start before the view was told leaves it with the rows it has.
  if (!held_) held_ = std::move(rows_);
  rows_ = std::make_unique<RowSet>();
}

void TopicModel::Append(const IndexEntry& entry) {
  RowSet& rows = *rows_;
  IndexEntry kept = entry;
  kept.subject = rows.Keep(entry.subject);
  kept.author = rows.Keep(entry.author);
  kept.date = rows.Keep(entry.date);
  rows.entries.push_back(kept);
}

void TopicModel::Publish(int32_t atMost) {
  // The held rows go only once the view no longer reads them.
  const int32_t last = std::min(Last(), std::max<int32_t>(atMost, 0) - 1);
  std::unique_ptr<RowSet> held = std::move(held_);
  Tell(last);
}

int32_t TopicModel::Sort(SortColumn column, bool ascending, int32_t selected) {
  std::vector<IndexEntry>& entries = rows_->entries;
  const size_t count = entries.size();
  if (count < 2) return Valid(selected) ? selected : -1;
  // Every key is made once per sort, folded, into one buffer kept from sort to sort; its
  // first sixteen bytes, as two numbers, decide most comparisons at once (a whole date key).
  // Equal keys keep their order through the row number.
  SortScratch& s = scratch_;
  s.keys.clear();
  s.order.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const IndexEntry& e = entries[i];
    const size_t begin = s.keys.size();
    switch (column) {
      case SortColumn::Topic: s.keys += e.subject; break;
      case SortColumn::Name: s.keys += e.author; break;
      case SortColumn::Date: AppendDateSortKey(e.date, s.keys); break;
      case SortColumn::Forum:
        if (e.forum >= 0 && e.forum < 16) s.keys += forumNames_[static_cast<size_t>(e.forum)];
        break;
    }
    uint64_t high = 0, low = 0;
    for (size_t k = begin; k < s.keys.size(); ++k) {
      const unsigned char c = FoldAsciiLower(static_cast<unsigned char>(s.keys[k]));
      s.keys[k] = static_cast<char>(c);
      const size_t at = k - begin;
      if (at < 8) high |= static_cast<uint64_t>(c) << (8 * (7 - at));
      else if (at < 16) low |= static_cast<uint64_t>(c) << (8 * (15 - at));
    }
    s.order[i] = SortKey{high, low, static_cast<uint32_t>(begin),
                         static_cast<uint32_t>(s.keys.size() - begin), static_cast<uint32_t>(i)};
  }
  const char* keys = s.keys.data();
  auto compare = [keys](const SortKey& x, const SortKey& y) {
    if (x.high != y.high) return x.high < y.high ? -1 : 1;
    if (x.low != y.low) return x.low < y.low ? -1 : 1;
    // The first sixteen bytes that both keys have are equal; the bytes after them decide, then
    // the lengths (a prefix first).
    const uint32_t n = std::min(x.length, y.length);
    if (n > 16) {
      const int c = std::memcmp(keys + x.offset + 16, keys + y.offset + 16, n - 16);
      if (c != 0) return c < 0 ? -1 : 1;
    }
    return x.length < y.length ? -1 : (x.length > y.length ? 1 : 0);
  };
  std::sort(s.order.begin(), s.order.end(), [&](const SortKey& a, const SortKey& b) {
    const int c = compare(a, b);
    if (c != 0) return ascending ? c < 0 : c > 0;
    return a.row < b.row;
  });

  // The rows move into their new places where they are, cycle by cycle: no second copy.
  s.placed.assign(count, 0);
  int32_t moved = -1;
  for (size_t start = 0; start < count; ++start) {
    if (s.placed[start]) continue;
    size_t at = start;
    const IndexEntry first = entries[start];
    for (;;) {
      s.placed[at] = 1;
      const size_t from = s.order[at].row;
      if (from == start) {
        entries[at] = first;
        break;
      }
      entries[at] = entries[from];
      at = from;
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (static_cast<int32_t>(s.order[i].row) == selected) moved = static_cast<int32_t>(i);
  Publish();
  return moved;
}

void AppendDateSortKey(std::string_view d, std::string& key) {
  const size_t blank = d.find(' ');
  const long p = blank == std::string_view::npos ? -1 : static_cast<long>(blank);
  const std::string_view month = p < 0 ? std::string_view() : d.substr(0, static_cast<size_t>(p));
  key += Mid(d, p + 5, 4);  // year
  if (const int m = MonthNumber(month)) {
    key += static_cast<char>('0' + m / 10);
    key += static_cast<char>('0' + m % 10);
  } else {
    key += month;
  }
  key += Mid(d, p + 1, 2);  // day
  key += d.size() >= 2 ? d.substr(d.size() - 2) : d;  // AM or PM
  key += Mid(d, p + 10, 5);  // hh:mm
}

std::string DateSortKey(std::string_view d) {
  std::string key;
  AppendDateSortKey(d, key);
  return key;
}

}  // namespace sorvane
