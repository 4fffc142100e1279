// What the import dialog offers and proposes, worked out from the state of the forums: the
// items of its forum list, the forum and name it starts with, and the line that says what
// will happen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/decimal_text.h"  // GroupedNumber, which the dialogs' texts use

namespace sorvane {

// A forum mail can be imported into (1 to 14: Favorites is the user's own).
struct ImportForum {
  int forum = 0;
  std::string name;        // as the program shows it, in UTF-8 whatever the forum's encoding
  bool named = false;      // named in Forums.ini (an imported list): it keeps that name
  int64_t messages = 0;    // lines of its index; 0 when it is empty or missing
  bool importing = false;  // an import into it is under way
};

// The forum's item in the dialog's list: "Forum 3: USRP users (11,424 messages)",
// "Forum 4 (empty)", "Forum 5: being imported".
std::string ImportForumItem(const ImportForum& f);

// The index in FORUMS of the forum the dialog starts with: the one that already holds the list
// the mail comes from (named LISTNAME: next month's file goes where this month's went), else the
// first empty one; never one being imported. -1 when there is none.
int DefaultImportForum(const std::vector<ImportForum>& forums, const std::string& listName);

// The name the forum gets, as sorvane-import chooses it without --name: the one Forums.ini
// gives it, else PROPOSED (the first message's List-Id, else its source's name).
std::string ImportNameFor(const ImportForum& f, const std::string& proposed);

// What confirming will do: "Append to forum 3, USRP users (11,424 messages)", "Import into
// forum 4, USRP users (a new forum)", or why it cannot be done.
std::string ImportPreview(const ImportForum& f, const std::string& name);

// The refusal of a second import into a forum being imported.
std::string ForumBeingImportedText(int forum);

// The lines of the progress dialog: "Reading: 2019-May.txt.gz" (the last part of the source's
// path), "1,234 messages, 5.6 MB", and the bar's percentage of DONE in TOTAL.
std::string ImportStatusText(const std::string& source);
std::string ImportCountText(int64_t messages, uint64_t bytes);
int ImportPercent(uint64_t done, uint64_t total);

}  // namespace sorvane
