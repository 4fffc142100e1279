// The summary of an import, one text for the command-line tool and the program.
#include <cstdio>

#include "mail/importer.h"
#include "search/trigram_index.h"

namespace sorvane::mail {

namespace {

// Binary megabytes with one decimal: 1572864 bytes give "1.5".
std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

void AddIssues(std::string& out, const char* title, const std::vector<ImportIssue>& issues) {
  if (issues.empty()) return;
  // Lists at most 50 issues: 73 give 50 lines and "... and 23 more"; an empty list adds nothing,
  // not even its title.
  constexpr size_t kShown = 50;
  out += title;
  out += ":\n";
  for (size_t i = 0; i < issues.size() && i < kShown; ++i) {
    out += "  " + issues[i].where + ": " + issues[i].reason + "\n";
  }
  if (issues.size() > kShown) {
    out += "  ... and " + std::to_string(issues.size() - kShown) + " more\n";
  }
}

}  // namespace

std::string ImportSummary(int forum, const ImportReport& r) {
  // The first line holds the counts; each note below it appears only when it applies.
  std::string out = "Forum " + std::to_string(forum) + " \"" + r.forumName + "\": " +
                    std::to_string(r.imported) + " imported, " + std::to_string(r.duplicates) +
                    " skipped as duplicates, " + std::to_string(r.unreadable) +
                    " skipped as unreadable (" + Megabytes(r.bytesRead) + " MB read)\n";
  if (r.cancelled) {
    out += "Stopped before the end: what was imported stays, and importing the same mail "
           "again completes it.\n";
  }
  if (r.cutIncompleteIndexLine) {
    out += "The incomplete last index line of an interrupted import was cut off.\n";
  }
  if (r.duplicates > 0) {
    out += "Duplicates: their Message-ID (or, without one, their bytes) is already in the "
           "forum.\n";
  }
  AddIssues(out, "Skipped", r.skipped);
  AddIssues(out, "Imported with problems", r.warnings);
  AddIssues(out,
            "Without any date, dated January 01, 1970 (the message, its Received fields and "
            "its source give none)",
            r.undated);
  if (!r.unknownCharsets.empty()) {
    out += "Unknown charsets (their text read as UTF-8 where valid, else as Windows-1252):\n";
    for (const UnknownCharset& u : r.unknownCharsets) {
      out += "  " + u.label + ": " + std::to_string(u.messages) +
             (u.messages == 1 ? " message" : " messages") + ", first " + u.first + "\n";
    }
  }
  // The index note is shown only when no fatal error stopped the import and the index is neither
  // newly built nor already current, for example after a cancel.
  if (r.fatal.empty() && r.searchIndex != TrigramBuild::kBuilt &&
      r.searchIndex != TrigramBuild::kCurrent) {
    out += "The forum's search index (FORUM" + std::to_string(forum) +
           ".TRI) could not be brought up to date: searches read the whole forum until it is "
           "built again.\n";
  }
  // The fatal reason comes last, after the issue lists.
  if (!r.fatal.empty()) out += "The import stopped: " + r.fatal + "\n";
  return out;
}

}  // namespace sorvane::mail
