// The thread view's order and collapsed threads.
#include "archive/thread_list.h"

#include <algorithm>

namespace sorvane {

void ThreadList::Build(const std::vector<ThreadMessage>& rows) {
  // threads_.rows holds the listing rows thread by thread, thread t at [starts[t], starts[t+1]).
  // The loop inverts that into each row's thread and depth, so later lookups by row take one step.
  threads_ = BuildThreads(rows);
  threadOf_.assign(rows.size(), 0);
  depthOf_.assign(rows.size(), 0);
  for (int32_t t = 0; t < threads_.ThreadCount(); ++t) {
    for (int32_t k = threads_.starts[static_cast<size_t>(t)]; k < threads_.starts[static_cast<size_t>(t) + 1]; ++k) {
      const auto row = static_cast<size_t>(threads_.rows[static_cast<size_t>(k)]);
      threadOf_[row] = t;
      depthOf_[row] = threads_.depth[static_cast<size_t>(k)];
    }
  }
  // Every thread starts expanded, and nothing is shown until Arrange lays out the order.
  collapsed_.assign(static_cast<size_t>(threads_.ThreadCount()), 0);
  shownThreads_.clear();
  order_.clear();
  shownAt_.clear();
  built_ = true;
}

void ThreadSource::Add(int forum, int64_t number, std::string_view subject,
                       std::string_view date, bool utf8) {
  Row row;
  row.forum = forum;
  row.number = number;
  row.utf8 = utf8;
  // Subject and date are appended back to back, and a row's subject starts where the previous
  // row's date ended. "Hi" then "Jan" gives subjectEnd 2 and dateEnd 5, and the next subject
  // starts at 5.
  texts += subject;
  row.subjectEnd = texts.size();
  texts += date;
  row.dateEnd = texts.size();
  rows.push_back(row);
}

void ThreadList::Build(const ThreadSource& source, const RefsLookup& refs) {
  std::vector<ThreadMessage> in(source.rows.size());
  const std::string_view texts = source.texts;
  size_t start = 0;
  for (size_t j = 0; j < in.size(); ++j) {
    const ThreadSource::Row& row = source.rows[j];
    ThreadMessage& m = in[j];
    m.subject = texts.substr(start, row.subjectEnd - start);
    m.utf8 = row.utf8;
    // Dates become minutes for ordering; a date that cannot be read counts as 0.
    m.date = ArchiveDateMinutes(texts.substr(row.subjectEnd, row.dateEnd - row.subjectEnd));
    start = row.dateEnd;
    // Without a lookup, or without recorded refs, the message carries no ids and hasRefs stays
    // false.
    if (const MessageRefs* r = refs ? refs(row.forum, row.number) : nullptr) {
      m.id = r->id;
      m.inReplyTo = r->inReplyTo;
      m.references = r->references;
      m.hasRefs = true;
    }
  }
  Build(in);
}

void ThreadList::Clear() {
  *this = ThreadList();
}

void ThreadList::Arrange(bool ascending) {
  shownThreads_.resize(static_cast<size_t>(threads_.ThreadCount()));
  for (int32_t t = 0; t < threads_.ThreadCount(); ++t) shownThreads_[static_cast<size_t>(t)] = t;
  // Threads are numbered by their first messages' dates: equal newest dates keep that order.
  const std::vector<int64_t>& newest = threads_.newest;
  std::stable_sort(shownThreads_.begin(), shownThreads_.end(), [&](int32_t a, int32_t b) {
    const int64_t x = newest[static_cast<size_t>(a)], y = newest[static_cast<size_t>(b)];
    return ascending ? x < y : x > y;
  });
  Lay();
}

void ThreadList::Lay() {
  order_.clear();
  order_.reserve(threads_.rows.size());
  shownAt_.assign(threads_.rows.size(), -1);
  for (int32_t t : shownThreads_) {
    const int32_t first = threads_.starts[static_cast<size_t>(t)];
    // A collapsed thread lays out only its first row, so its other rows keep -1 in shownAt_.
    const int32_t end = collapsed_[static_cast<size_t>(t)] ? first + 1 : threads_.starts[static_cast<size_t>(t) + 1];
    for (int32_t k = first; k < end; ++k) {
      const auto row = static_cast<uint32_t>(threads_.rows[static_cast<size_t>(k)]);
      shownAt_[row] = static_cast<int32_t>(order_.size());
      order_.push_back(row);
    }
  }
}

ThreadList::Place ThreadList::PlaceOf(int32_t shown) const {
  Place p;
  const uint32_t row = order_[static_cast<size_t>(shown)];
  const int32_t t = threadOf_[row];
  const int32_t first = threads_.starts[static_cast<size_t>(t)];
  const int32_t size = threads_.starts[static_cast<size_t>(t) + 1] - first;
  p.depth = depthOf_[row];
  // heads holds only for the first row of a thread of two or more; a collapsed thread of 4 hides
  // 3.
  p.heads = size > 1 && threads_.rows[static_cast<size_t>(first)] == static_cast<int32_t>(row);
  p.collapsed = p.heads && collapsed_[static_cast<size_t>(t)];
  p.hidden = p.collapsed ? size - 1 : 0;
  return p;
}

int32_t ThreadList::SetCollapsed(int32_t shown, bool collapsed) {
  if (shown < 0 || shown >= ShownCount()) return -1;
  const int32_t t = threadOf_[order_[static_cast<size_t>(shown)]];
  const int32_t first = threads_.starts[static_cast<size_t>(t)];
  if (threads_.starts[static_cast<size_t>(t) + 1] - first < 2) return -1;
  if ((collapsed_[static_cast<size_t>(t)] != 0) == collapsed) return -1;
  collapsed_[static_cast<size_t>(t)] = collapsed ? 1 : 0;
  // The whole order is laid out again, so every shown place after this thread shifts: collapsing a
  // thread of 5 shown from 10 moves the row at 15 to 11.
  Lay();
  return shownAt_[static_cast<size_t>(threads_.rows[static_cast<size_t>(first)])];
}

int32_t ThreadList::ShownAt(uint32_t row) const {
  // Before Arrange, shownAt_ is empty and every row gives -1.
  if (row >= shownAt_.size()) return -1;
  if (shownAt_[row] >= 0) return shownAt_[row];
  // A hidden row lies in a collapsed thread, whose first row Lay always shows.
  const auto first = threads_.starts[static_cast<size_t>(threadOf_[row])];
  return shownAt_[static_cast<size_t>(threads_.rows[static_cast<size_t>(first)])];
}

}  // namespace sorvane
