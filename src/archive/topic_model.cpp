// The topic rows and their sorting.
#include "archive/topic_model.h"

#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"

#include <algorithm>
#include <array>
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

void TopicModel::SetForumIndex(int forum, std::string& bytes, bool lastLineWithoutEnd) {
  ++generation_;
  // The view lets go of the old rows before they go; their memory then takes the new ones.
  Tell(-1);
  held_.reset();
  RowSet& rows = *rows_;
  rows.entries.clear();
  rows.order.clear();
  rows.threads.Clear();
  rows.threaded = false;
  rows.blocks.clear();
  rows.next = nullptr;
  rows.blockFree = 0;
  rows.file.swap(bytes);
  bytes.clear();
  try {
    const std::string_view file = rows.file;
    rows.entries.reserve(CountIndexLines(file, lastLineWithoutEnd));
    ForEachIndexLine(file, lastLineWithoutEnd, [&](std::string_view line) {
      rows.entries.push_back(ParseIndexLine(line, forum));
    });
  } catch (const std::bad_alloc&) {
    std::vector<IndexEntry>().swap(rows.entries);
  }
  Publish();
}

void TopicModel::SetForumRows(int forum, const std::vector<std::string_view>& lines) {
  ++generation_;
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
  ++generation_;
  // A second start before the view was told leaves it with the rows it has.
  if (!held_) held_ = std::move(rows_);
  rows_ = std::make_unique<RowSet>();
}

void TopicModel::Append(const IndexEntry& entry) {
  ++generation_;
  RowSet& rows = *rows_;
  IndexEntry kept = entry;
  kept.subject = rows.Keep(entry.subject);
  kept.author = rows.Keep(entry.author);
  kept.date = rows.Keep(entry.date);
  // A row that comes in ends the thread view: its threads no longer hold every row.
  if (rows.threaded) {
    rows.threaded = false;
    rows.order.clear();
  }
  rows.threads.Clear();
  if (!rows.order.empty()) rows.order.push_back(static_cast<uint32_t>(rows.entries.size()));
  rows.entries.push_back(kept);
}

void TopicModel::Publish(int32_t atMost) {
  // The held rows go only once the view no longer reads them.
  const int32_t last = std::min(Last(), std::max<int32_t>(atMost, 0) - 1);
  std::unique_ptr<RowSet> held = std::move(held_);
  Tell(last);
}

ForumEncoding TopicModel::EncodingOf(int forum) const {
  const auto it = encodings_.find(forum);
  return it == encodings_.end() ? ForumEncoding::kWindows1252 : it->second;
}

ForumEncoding TopicModel::TextEncoding(const IndexEntry& row) const {
  return RowEncoding(row, EncodingOf(row.forum));
}

int32_t TopicModel::Sort(SortColumn column, bool ascending, int32_t selected) {
  RowSet& rows = *rows_;
  const size_t count = rows.entries.size();
  if (count < 2) return Valid(selected) ? selected : -1;
  const uint32_t chosen = EntryOf(selected);
  // From the thread view, rows alike keep the order they came in: collapsed threads hold
  // rows that have no place now.
  if (rows.threaded) {
    rows.threaded = false;
    rows.order.clear();
  }
  // Every key is made once per sort, folded, into one buffer kept from sort to sort; its
  // first sixteen bytes, as two numbers, are what the sort mostly looks at (a whole date key).
  // The keys are made in the order the entries lie in memory, which reads it front to back,
  // and each is put where its row stands now: equal keys keep that order.
  SortScratch& s = scratch_;
  s.position.resize(count);
  for (size_t k = 0; k < count; ++k)
    s.position[rows.order.empty() ? k : rows.order[k]] = static_cast<uint32_t>(k);
  s.keys.clear();
  s.keyEnds.resize(count);
  s.sorted.resize(count);
  for (size_t j = 0; j < count; ++j) {
    const IndexEntry& e = rows.entries[j];
    const size_t begin = s.keys.size();
    switch (column) {
      // A UTF-8 favourite sorts by its subject, not by the mark before it.
      case SortColumn::Topic:
        s.keys += e.forum == kFavoritesForum ? FavoriteSubject(e.subject) : e.subject;
        break;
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
    s.keyEnds[j] = s.keys.size();
    s.sorted[s.position[j]] = SortKey{high, low, static_cast<uint32_t>(j)};
  }
  SortKeys(ascending);

  int32_t moved = -1;
  s.order.resize(count);
  for (size_t k = 0; k < count; ++k) {
    s.order[k] = s.sorted[k].row;
    if (s.order[k] == chosen) moved = static_cast<int32_t>(k);
  }
  rows.order.swap(s.order);
  Publish();
  return moved;
}

uint32_t TopicModel::EntryOf(int32_t row) const {
  if (!Valid(row)) return UINT32_MAX;
  const auto k = static_cast<size_t>(row);
  return rows_->order.empty() ? static_cast<uint32_t>(k) : rows_->order[k];
}

int32_t TopicModel::Unsort(int32_t selected) {
  RowSet& rows = *rows_;
  const uint32_t chosen = EntryOf(selected);
  rows.order.clear();
  rows.threaded = false;
  Publish();
  return chosen == UINT32_MAX ? -1 : static_cast<int32_t>(chosen);
}

int32_t TopicModel::ShowThreads(const RefsLookup& refs, bool ascending, int32_t selected) {
  RowSet& rows = *rows_;
  const uint32_t chosen = EntryOf(selected);
  if (!rows.threads.Built()) rows.threads.Build(CopyForThreads(), refs);
  rows.threads.Arrange(ascending);
  rows.order = rows.threads.Order();
  rows.threaded = true;
  Publish();
  return chosen == UINT32_MAX ? -1 : rows.threads.ShownAt(chosen);
}

ThreadSource TopicModel::CopyForThreads() const {
  ThreadSource source;
  size_t bytes = 0;
  for (const IndexEntry& e : rows_->entries) bytes += e.subject.size() + e.date.size();
  source.texts.reserve(bytes);
  source.rows.reserve(rows_->entries.size());
  for (const IndexEntry& e : rows_->entries)
    source.Add(e.forum, e.number, e.subject, e.date, TextEncoding(e) == ForumEncoding::kUtf8);
  return source;
}

bool TopicModel::AdoptThreads(uint64_t generation, ThreadList&& threads) {
  if (generation != generation_ || rows_->threads.Built() || !threads.Built() ||
      threads.RowCount() != rows_->entries.size())
    return false;
  rows_->threads = std::move(threads);
  return true;
}

ThreadList::Place TopicModel::ShownPlace(int32_t i) const {
  const RowSet& rows = held_ ? *held_ : *rows_;
  return rows.threaded ? rows.threads.PlaceOf(i) : ThreadList::Place();
}

int32_t TopicModel::SetThreadCollapsed(int32_t i, bool collapsed) {
  RowSet& rows = *rows_;
  if (!rows.threaded || !Valid(i)) return -1;
  const int32_t head = rows.threads.SetCollapsed(i, collapsed);
  if (head < 0) return -1;
  rows.order = rows.threads.Order();
  Publish();
  return head;
}

namespace {

// Sorts KEYS[0, COUNT) by their first sixteen bytes from byte DEPTH on (the bytes before are
// alike), keeping the order of keys alike in all sixteen: a radix sort from the first byte,
// which passes over bytes alike in every key of a stretch at the cost of counting them, and
// spends no work on stretches of keys alike to the end (a subject of a thousand replies).
// SPARE has room for COUNT keys.
template <typename SortKey>
void SortByFirstBytes(SortKey* keys, SortKey* spare, size_t count, int depth, bool ascending) {
  auto digit = [ascending](const SortKey& x, int d) -> unsigned {
    const uint64_t half = d < 8 ? x.high : x.low;
    const auto b = static_cast<unsigned>((half >> (8 * (7 - (d & 7)))) & 0xFF);
    return ascending ? b : 255 - b;
  };
  constexpr size_t kFewKeys = 48;
  if (count < 2) return;
  if (count <= kFewKeys) {
    std::stable_sort(keys, keys + count, [ascending](const SortKey& x, const SortKey& y) {
      if (x.high != y.high) return ascending ? x.high < y.high : x.high > y.high;
      return ascending ? x.low < y.low : x.low > y.low;
    });
    return;
  }
  std::array<size_t, 256> counts;
  for (; depth < 16; ++depth) {
    counts.fill(0);
    for (size_t i = 0; i < count; ++i) ++counts[digit(keys[i], depth)];
    if (counts[digit(keys[0], depth)] != count) break;
  }
  if (depth == 16) return;
  std::array<size_t, 256> starts;
  size_t at = 0;
  for (size_t b = 0; b < 256; ++b) {
    starts[b] = at;
    at += counts[b];
  }
  std::array<size_t, 256> next = starts;
  for (size_t i = 0; i < count; ++i) spare[next[digit(keys[i], depth)]++] = keys[i];
  std::copy(spare, spare + count, keys);
  for (size_t b = 0; b < 256; ++b)
    SortByFirstBytes(keys + starts[b], spare + starts[b], counts[b], depth + 1, ascending);
}

}  // namespace

void TopicModel::SortKeys(bool ascending) {
  SortScratch& s = scratch_;
  const size_t count = s.sorted.size();
  s.spare.resize(count);
  SortByFirstBytes(s.sorted.data(), s.spare.data(), count, 0, ascending);

  // Keys alike in their first sixteen bytes: the bytes after them decide, then the lengths
  // (a prefix first); keys alike to the end keep their order.
  const char* keys = s.keys.data();
  auto begin = [&s](uint32_t row) { return row == 0 ? size_t{0} : s.keyEnds[row - 1]; };
  auto length = [&s, &begin](uint32_t row) { return s.keyEnds[row] - begin(row); };
  auto compare = [&](const SortKey& x, const SortKey& y) {
    const size_t lx = length(x.row), ly = length(y.row);
    const size_t n = std::min(lx, ly);
    if (n > 16) {
      const int c = std::memcmp(keys + begin(x.row) + 16, keys + begin(y.row) + 16, n - 16);
      if (c != 0) return c;
    }
    return lx < ly ? -1 : (lx > ly ? 1 : 0);
  };
  for (size_t first = 0; first < count;) {
    size_t last = first + 1;
    bool alike = true;
    while (last < count && s.sorted[last].high == s.sorted[first].high &&
           s.sorted[last].low == s.sorted[first].low) {
      alike = alike && compare(s.sorted[first], s.sorted[last]) == 0;
      ++last;
    }
    if (!alike)
      std::stable_sort(s.sorted.begin() + static_cast<std::ptrdiff_t>(first),
                       s.sorted.begin() + static_cast<std::ptrdiff_t>(last),
                       [&](const SortKey& x, const SortKey& y) {
                         const int c = compare(x, y);
                         return ascending ? c < 0 : c > 0;
                       });
    first = last;
  }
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
