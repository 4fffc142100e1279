// The topics the main window lists: the rows of one forum's index, or a search's results.
// Each row is the typed entry of its index line (ParseIndexLine), read once when the row comes
// in; its texts point into memory the model keeps (a listed forum's index file, or copies of
// the rows a search found), so nothing is split again to show, sort or open a row. Sorting
// orders the rows through a list of their numbers: the entries never move. The model is the
// one place that tells the list about its rows: after every change of their count or order,
// its view hears the last index and reads the rows through ShownRow.
#pragma once

#include <array>
#include <map>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/forum_names.h"
#include "archive/index_line.h"
#include "archive/message_refs.h"
#include "archive/thread_list.h"

namespace sorvane {

enum class SortColumn { Topic, Name, Date, Forum };

// Where the rows are shown: ShownRow(0..LAST) of the model (LAST is -1 when there are none).
class TopicView {
 public:
  virtual ~TopicView() = default;
  virtual void ShowRows(int32_t last) = 0;
};

class TopicModel {
 public:
  explicit TopicModel(TopicView* view = nullptr);

  void SetView(TopicView* view);

  // Names the Forum column sorts by, indexed by forum number.
  void SetForumNames(const std::array<std::string, 16>& names) { forumNames_ = names; }

  // The encodings of the forums' texts (ReadForumEncodings: the UTF-8 ones), so that the
  // window reads each row's texts, and its message, in the right one (TextEncoding), and
  // threads compare subjects by it.
  void SetForumEncodings(std::map<int, ForumEncoding> encodings) {
    encodings_ = std::move(encodings);
  }
  // The encoding of FORUM's texts (Windows-1252 unless told otherwise).
  ForumEncoding EncodingOf(int forum) const;
  // The encoding of ROW's texts: its forum's, or in Favorites the favourite's own.
  ForumEncoding TextEncoding(const IndexEntry& row) const;

  // Replaces every row by the lines of FORUM's index file BYTES: each line ended by LF (a CR
  // before it stays in its last field), and with LASTLINEWITHOUTEND a last line without its LF
  // too (IndexFileLines). The model takes the bytes and leaves BYTES holding the memory of the
  // index it listed before, emptied, for the next one to be read into: fresh memory costs more
  // than the reading. Out of memory, the model is left empty.
  void SetForumIndex(int forum, std::string& bytes, bool lastLineWithoutEnd = false);
  // The same from lines held elsewhere, which are copied.
  void SetForumRows(int forum, const std::vector<std::string_view>& lines);

  // Empties the model for a search's rows, while the view goes on showing the rows it has (kept
  // alive here) until the next Publish: a quick search then changes the list once, from the
  // old rows to the rows found, instead of emptying it first.
  void StartOver();

  // Adds one row at the end (a search found it); its texts are copied. The view hears of it
  // at the next Publish, which tells it the new count, or at most ATMOST rows of it (a search
  // shows only the rows that fit while it runs, so that the list grows no scroll bar meanwhile).
  void Append(const IndexEntry& entry);
  void Publish(int32_t atMost = INT32_MAX);

  // The number of rows the view was last told, and whether they are this model's rows (not
  // those StartOver left it).
  int32_t Published() const { return toldLast_ + 1; }
  bool ViewShowsTheseRows() const { return !held_; }

  // The rows the model holds; those shown are fewer when a collapsed thread hides some.
  int32_t Count() const { return static_cast<int32_t>(rows_->entries.size()); }
  int32_t Shown() const { return rows_->Shown(); }
  int32_t Last() const { return Shown() - 1; }
  bool Empty() const { return rows_->entries.empty(); }
  bool Valid(int32_t row) const { return row >= 0 && row < Shown(); }

  // Row I, which must be Valid.
  const IndexEntry& Row(int32_t i) const { return rows_->At(i); }
  // Row I of the rows the view shows (the held ones after StartOver, until Publish); I must be
  // below the count the view was told.
  const IndexEntry& ShownRow(int32_t i) const { return (held_ ? held_ : rows_)->At(i); }

  // Sorts by COLUMN: keys compare byte by byte with a..z read as A..Z (no other letters
  // folded), a prefix before the longer key; rows with equal keys keep their order. Returns
  // where row SELECTED went (-1 when it was not a row).
  int32_t Sort(SortColumn column, bool ascending, int32_t selected);

  // The rows in the order they came (a listed forum's file order, a search's finding order).
  // Returns where row SELECTED went.
  int32_t Unsort(int32_t selected);

  // Shows the rows by thread (ThreadList): threads by their newest messages, the oldest first
  // when ASCENDING. The threads are built at the first call for these rows and kept; REFS
  // gives the references recorded for a row (null when there are none). Returns where row
  // SELECTED went (to its thread's first row when that is collapsed).
  using RefsLookup = ::sorvane::RefsLookup;
  int32_t ShowThreads(const RefsLookup& refs, bool ascending, int32_t selected);
  // Which rows the model holds: a number that changes whenever the rows come or go, so that
  // work done on a copy of them can tell whether it still applies.
  uint64_t Generation() const { return generation_; }
  // A copy of the rows as threading needs them (ThreadList::Build).
  ThreadSource CopyForThreads() const;
  // Takes THREADS, built from a copy of the rows of GENERATION, as the rows' threads; false
  // (and nothing taken) when the rows have changed since or their threads are built already.
  bool AdoptThreads(uint64_t generation, ThreadList&& threads);
  bool ThreadsBuilt() const { return rows_->threads.Built(); }
  bool Threaded() const { return rows_->threaded; }
  // Whether the rows the view shows are by thread (the held ones after StartOver too).
  bool ShownThreaded() const { return (held_ ? held_ : rows_)->threaded; }
  // Where shown row I of the rows the view shows stands in its thread; a default place when
  // they are not shown by thread.
  ThreadList::Place ShownPlace(int32_t i) const;
  // Collapses or expands the thread of shown row I; returns the row to select (the thread's
  // first), or -1 when nothing changed.
  int32_t SetThreadCollapsed(int32_t i, bool collapsed);

 private:
  // Rows and the memory their texts lie in: an index file, or blocks that never move, filled
  // with the texts of rows as they come; and the order they are shown in.
  struct RowSet {
    std::vector<IndexEntry> entries;
    std::vector<uint32_t> order;  // row I is entries[order[I]]; empty before the first sort
    ThreadList threads;           // built at the first thread view of these rows
    bool threaded = false;        // order is the threads'
    std::string file;
    std::vector<std::unique_ptr<char[]>> blocks;
    char* next = nullptr;  // where the block being filled is free
    size_t blockFree = 0;  // and how much of it
    std::string_view Keep(std::string_view text);
    int32_t Shown() const {
      return static_cast<int32_t>(threaded ? order.size() : entries.size());
    }
    const IndexEntry& At(int32_t i) const {
      const auto k = static_cast<size_t>(i);
      return entries[order.empty() ? k : order[k]];
    }
  };

  // Memory a sort works in, kept for the next one.
  struct SortKey {
    uint64_t high, low;  // the first sixteen key bytes, the first as the highest
    uint32_t row;        // the entry's number
  };
  struct SortScratch {
    std::vector<uint32_t> position;  // where each entry's row stands before the sort
    std::string keys;
    std::vector<size_t> keyEnds;  // where each entry's key ends in keys
    std::vector<SortKey> sorted, spare;
    std::vector<uint32_t> order;
  };

  void SortKeys(bool ascending);
  // The entry shown as row ROW, UINT32_MAX when ROW is none.
  uint32_t EntryOf(int32_t row) const;

  void Tell(int32_t last);

  TopicView* view_;
  std::unique_ptr<RowSet> rows_ = std::make_unique<RowSet>();
  std::unique_ptr<RowSet> held_;  // what the view shows after StartOver, until it is told
  std::array<std::string, 16> forumNames_{};
  std::map<int, ForumEncoding> encodings_;
  int32_t toldLast_ = -1;  // the last index the view was given
  uint64_t generation_ = 1;
  SortScratch scratch_;
};

// Sort key of a date field: year, month number, day, AM/PM, hh:mm. A month name that is not
// one of the twelve English names (exact case) is used as it stands.
std::string DateSortKey(std::string_view date);
// The same appended to KEY, without a string of its own (a sort makes one per row).
void AppendDateSortKey(std::string_view date, std::string& key);

}  // namespace sorvane
