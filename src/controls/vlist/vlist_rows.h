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
  // The row's texts, and the forum name of its Forum cell, are UTF-8 rather than the ANSI
  // code page: they are drawn with the wide text functions, whatever the system's code page.
  bool utf8 = false;
  // Rows shown as a tree (a thread view): the Topic cell is indented by INDENT steps and
  // leaves room for a marker, which the first row of a group shows: "-" when the group is
  // open, "+" with the number of rows it hides when it is folded. A click on the marker is
  // told with VLN_FOLD.
  enum class Fold : unsigned char { None, Leaf, Open, Folded };
  Fold fold = Fold::None;  // None: no tree, the cell as it always was
  int indent = 0;
  int hidden = 0;          // rows a folded group hides
};

class VListRowSource {
 public:
  virtual ~VListRowSource() = default;
  // Row INDEX, from 0 to the last index the host gave with the source. The texts need to stay
  // valid only until the next call.
  virtual VListRow RowAt(int index) const = 0;
};

}  // namespace sorvane
