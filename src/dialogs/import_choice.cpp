// The import dialog's choices.
#include "dialogs/import_choice.h"

#include "base/decimal_text.h"

namespace sorvane {

namespace {

std::string Messages(int64_t n) { return CountedText(n, "message", "messages"); }

}  // namespace

std::string ImportForumItem(const ImportForum& f) {
  const std::string forum = "Forum " + PlainNumber(f.forum);
  // Checked first, so a forum under import shows neither its name nor its count, even when it is
  // empty.
  if (f.importing) return forum + ": being imported";
  if (f.messages == 0) return forum + " (empty)";
  return forum + ": " + f.name + " (" + Messages(f.messages) + ")";
}

int DefaultImportForum(const std::vector<ImportForum>& forums, const std::string& listName) {
  // An empty LISTNAME skips this pass, so it can never match a forum whose name is also empty.
  for (size_t i = 0; i < forums.size() && !listName.empty(); ++i) {
    const ImportForum& f = forums[i];
    // Only a forum that already holds messages can match by name; the next pass takes the
    // lowest-indexed empty one.
    if (!f.importing && f.messages > 0 && f.name == listName) return static_cast<int>(i);
  }
  for (size_t i = 0; i < forums.size(); ++i) {
    if (!forums[i].importing && forums[i].messages == 0) return static_cast<int>(i);
  }
  return -1;
}

std::string ImportNameFor(const ImportForum& f, const std::string& proposed) {
  // A forum marked named but with an empty name still falls back to PROPOSED.
  return f.named && !f.name.empty() ? f.name : proposed;
}

std::string ImportPreview(const ImportForum& f, const std::string& name) {
  const std::string forum = "forum " + PlainNumber(f.forum);
  if (f.importing) return "Forum " + PlainNumber(f.forum) + " is being imported: choose another forum.";
  // With no name, the text ends at the number: "Import into forum 4 (a new forum)".
  const std::string named = name.empty() ? forum : forum + ", " + name;
  if (f.messages == 0) return "Import into " + named + " (a new forum)";
  return "Append to " + named + " (" + Messages(f.messages) + ")";
}

std::string ForumBeingImportedText(int forum) {
  return "Mail is being imported into forum " + PlainNumber(forum) +
         ".\r\nWait until that import has ended, or choose another forum.";
}

std::string ImportStatusText(const std::string& source) {
  std::string name = source;
  while (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  const size_t cut = name.find_last_of("\\/");
  // When the path ends in its only separator, as "\" does, nothing is cut and the whole text is
  // shown.
  if (cut != std::string::npos && cut + 1 < name.size()) name.erase(0, cut + 1);
  return "Reading: " + name;
}

std::string ImportCountText(int64_t messages, uint64_t bytes) {
  // Tenths of a MiB, rounded half up, because 2^19 is half of 2^20: 5,872,026 bytes gives
  // 58,720,260 + 524,288 = 59,244,548, and shifting right by 20 gives 56, written as "5.6 MB".
  const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 19)) >> 20;
  return Messages(messages) + ", " + GroupedNumber(static_cast<int64_t>(tenths / 10)) + "." +
         PlainNumber(static_cast<long long>(tenths % 10)) + " MB";
}

int ImportPercent(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  // Progress past the total is clamped to 100.
  if (done >= total) return 100;
  // Integer division truncates, so 999 of 1000 shows 99 and the bar reaches 100 only at the end.
  return static_cast<int>(done * 100 / total);  // files of petabytes aside, no overflow
}

}  // namespace sorvane
