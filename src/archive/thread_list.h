// The thread view of a listing: its threads built once, then shown as an order of the listed
// rows, thread after thread by their newest messages, each either whole (replies indented by
// their depth) or collapsed to its first message. Rows are the listing's own numbers (its
// entries), which never move; only the order changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/message_refs.h"
#include "archive/threads.h"

namespace sorvane {

// What threading needs of a listing's rows, copied out of it, so that the threads can be
// built on another thread while the listing goes on changing.
struct ThreadSource {
  struct Row {
    int forum = 0;
    int64_t number = 0;
    size_t subjectEnd = 0;  // the row's subject and date lie in texts, one after the other
    size_t dateEnd = 0;
    bool utf8 = false;  // the subject is UTF-8
  };
  std::string texts;
  std::vector<Row> rows;

  void Add(int forum, int64_t number, std::string_view subject, std::string_view date,
           bool utf8 = false);
};

// The references recorded for a forum's message, or null when none are.
using RefsLookup = std::function<const MessageRefs*(int forum, int64_t number)>;

class ThreadList {
 public:
  // Threads the listing's rows; every thread starts expanded.
  void Build(const std::vector<ThreadMessage>& rows);
  // The same from a copy of the rows and their references.
  void Build(const ThreadSource& source, const RefsLookup& refs);
  void Clear();
  bool Built() const { return built_; }
  // The listing rows threaded.
  size_t RowCount() const { return threadOf_.size(); }

  // Lays the threads out: by their newest messages, oldest thread first when ASCENDING; the
  // rows of a thread always in reply order.
  void Arrange(bool ascending);

  // The listing's rows as shown: Order()[i] is the row shown at i.
  const std::vector<uint32_t>& Order() const { return order_; }
  int32_t ShownCount() const { return static_cast<int32_t>(order_.size()); }

  // What shown row I is in its thread (I must be below ShownCount()).
  struct Place {
    int depth = 0;         // 0 for a thread's first message
    bool heads = false;    // the first message of a thread of several
    bool collapsed = false;
    int32_t hidden = 0;    // messages a collapsed thread hides behind it
  };
  Place PlaceOf(int32_t shown) const;

  // Collapses or expands the thread of shown row I. Returns where the thread's first row is
  // shown now, or -1 when nothing changed (a single message, or the thread was so already).
  int32_t SetCollapsed(int32_t shown, bool collapsed);

  // Where the listing's ROW is shown, or its thread's first row when the thread is collapsed;
  // -1 for no row of the listing.
  int32_t ShownAt(uint32_t row) const;

 private:
  void Lay();  // the order of the threads as arranged, collapsed ones by their first rows

  bool built_ = false;
  Threads threads_;
  std::vector<int32_t> threadOf_;   // of each listing row
  std::vector<uint16_t> depthOf_;   // of each listing row
  std::vector<uint8_t> collapsed_;  // of each thread
  std::vector<int32_t> shownThreads_;  // the threads in shown order
  std::vector<uint32_t> order_;
  std::vector<int32_t> shownAt_;    // of each listing row, -1 when hidden
};

}  // namespace sorvane
