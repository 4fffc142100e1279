// What a search run needs from the program around it: somewhere to put the rows it finds, a
// place to show how far it got, a way to keep the windows alive and to hear a cancel, and a
// clock. The window side implements it over the main window and the progress dialog; tests
// record what it is told.
#pragma once

#include <cstdint>

#include "archive/index_line.h"

namespace sorvane {

struct SearchProgress {
  int32_t found = 0;         // rows found so far
  int64_t scannedBytes = 0;  // message bytes scanned, as the index lines give their lengths
  int64_t totalBytes = 0;    // the data of every forum in scope
  // Steps the progress bar is due: one each time the bytes scanned pass another hundredth of
  // the total, at most one per message, so the bar may lag behind the bytes.
  int32_t barSteps = 0;
  bool done = false;  // the search is over (ended or cancelled): the last report
};

class SearchHost {
 public:
  virtual ~SearchHost() = default;

  // Forum FORUM's turn has come (it may still turn out to have no data file).
  virtual void ForumStarted(int forum) = 0;

  // A match: the entry of its index line, its forum included, in the order of the results
  // (forum by forum, each in index order). Its texts live only during the call.
  virtual void RowFound(const IndexEntry& row) = 0;

  // How far the search got. Called at most every ~30 ms, at once for the first row found,
  // and once at the end.
  virtual void ShowProgress(const SearchProgress& progress) = 0;

  // Handles the window messages waiting, without waiting for more; true once the user asked
  // to cancel. Called right after ShowProgress, except after the last.
  virtual bool Pump() = 0;

  // Milliseconds since any fixed moment.
  virtual int64_t NowMs() = 0;
};

}  // namespace sorvane
