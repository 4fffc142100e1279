// The main window's side of a search: found rows become topic rows (the index line, TAB and
// the forum number) shown by the topic list, and the count goes on the Topic(s) button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "search/search_host.h"

namespace sorvane {

class TopicListResults : public SearchHost {
 public:
  // ROWS is emptied and filled with the rows found; LIST shows them as they come and BUTTON
  // (the Topic(s) button) counts them: while a whole-message search runs (SIGNEDCOUNT) with a
  // blank for the sign, else and at the end as a plain number. Either window may be null.
  TopicListResults(HWND list, HWND button, std::vector<std::string>& rows, bool signedCount);

  void ForumStarted(int forum) override {}
  void RowFound(int forum, std::string_view indexLine) override;
  void ShowProgress(const SearchProgress& progress) override;
  // The main window is disabled while a search runs: nothing can cancel it there.
  bool Pump() override;
  int64_t NowMs() override;

  // The list shows every row found (no refresh is due).
  bool ListIsCurrent() const { return listed_ == static_cast<int32_t>(rows_.size()); }

 private:
  void GiveRowsToList(int32_t count);

  HWND list_;
  HWND button_;
  std::vector<std::string>& rows_;
  const bool signedCount_;
  int32_t listed_ = 0;     // rows the list was last given
  int32_t pageRows_ = 0;    // rows it is given at most while the search runs
  std::string buttonText_;  // what the button was last given
};

}  // namespace sorvane
