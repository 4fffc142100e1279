// Where the topic list's rows come from: a host hands the list a row source (VLM_SETROWSOURCE)
// whose rows are already split into their cells, or an array of TAB-separated rows
// (VLM_SETDATA), which the list reads through a row source of its own. Portable.
#pragma once

#include <string_view>

namespace sorvane {

// The texts of one row, as its host holds them.
struct VListRow {
  std::string_view topic;  // the Topic(s) column
  std::string_view name;   // the Name column
  std::string_view date;   // as "January 05, 2003 09:15 PM": the Date column shortens it
  int forum = -1;          // the Forum column shows the host's name for it (VLM_SETFORUMNAMES)
};

class VListRowSource {
 public:
  virtual ~VListRowSource() = default;
  // Row INDEX, from 0 to the last index the host gave with the source. The texts need to stay
  // valid only until the next call.
  virtual VListRow RowAt(int index) const = 0;
};

}  // namespace sorvane
