// Found rows into the topic list and the count onto the Topic(s) button.
#include "search/search_results.h"

#include <algorithm>

#include "archive/topic_listing.h"
#include "base/decimal_text.h"
#include "controls/vlist/vlist.h"
#include "search/progress_count.h"
#include "search/search_pump.h"

namespace sorvane {

namespace {

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

}  // namespace

TopicListResults::TopicListResults(HWND list, HWND button, std::vector<std::string>& rows,
                                   bool signedCount)
    : list_(list), button_(button), rows_(rows), signedCount_(signedCount) {
  rows_.clear();
  GiveRowsToList(0);
  // While the search runs the list gets no more rows than it shows at once, so that it does
  // not grow a scroll bar and lay out its header again for every update; the rest come at the
  // end. Its rows are rarely higher than 20 pixels (if they are, the bar only comes early).
  RECT client = {};
  if (list_) GetClientRect(list_, &client);
  pageRows_ = std::max<int32_t>(1, client.bottom / 20);
  if (button_) buttonText_ = WindowText(button_);
}

void TopicListResults::RowFound(int forum, std::string_view indexLine) {
  const std::string* before = rows_.data();
  std::string row;
  row.reserve(indexLine.size() + 4);
  row.append(indexLine.data(), indexLine.size());
  row += '\t';
  row += PlainNumber(forum);
  rows_.push_back(std::move(row));
  // The list holds the address of row 0: it must never keep an address the rows left.
  if (rows_.data() != before) GiveRowsToList(listed_);
}

void TopicListResults::ShowProgress(const SearchProgress& progress) {
  const int32_t found = static_cast<int32_t>(rows_.size());
  const int32_t shown = progress.done ? found : std::min(found, pageRows_);
  if (shown != listed_ && list_) {
    GiveRowsToList(shown);
    SendMessageA(list_, VLM_REFRESH, 0, 0);
  }
  std::string text = signedCount_ && !progress.done ? FoundCountText(progress.found)
                                                    : PlainNumber(progress.found) + " Topic(s)";
  if (text != buttonText_ && button_) {
    SetButtonCaption(button_, text);
    buttonText_ = std::move(text);
  }
}

bool TopicListResults::Pump() {
  PumpWaitingMessages();
  return false;
}

int64_t TopicListResults::NowMs() { return SearchClockMs(); }

void TopicListResults::GiveRowsToList(int32_t count) {
  listed_ = count;
  if (list_)
    SendMessageA(list_, VLM_SETDATA, reinterpret_cast<WPARAM>(rows_.data()), count - 1);
}

}  // namespace sorvane
