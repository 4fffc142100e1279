// An import run: every message of the sources decoded and appended to one forum, duplicates
// and unreadable messages counted with their reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mail/charset.h"
#include "search/trigram_index.h"

namespace sorvane::mail {

struct ImportOptions {
  std::string archive;               // folder of the forum files
  int forum = 0;                     // 1..14
  std::string name;                  // forum name given by the user ("" : none)
  std::vector<std::string> sources;  // mbox files (gzip too), Maildirs, folders of messages
  size_t maxMessageBytes = size_t{64} << 20;  // larger messages are imported cut to this
  // The encoding of the forum's texts. A forum that holds messages keeps its own (the
  // [Encoding] line of Forums.ini; Windows-1252 without one), and an import asking for the
  // other one is refused before anything is written. A new forum (no index or data file) takes
  // the one asked for, UTF-8 when none is.
  std::optional<ForumEncoding> encoding;
};

struct ImportIssue {
  std::string where;   // "list.mbox, message 12 (byte 40312)"
  std::string reason;
};

// A charset label no decoder knows, met in imported messages (their text was read as UTF-8
// when valid, else as Windows-1252).
struct UnknownCharset {
  std::string label;
  int64_t messages = 0;
  std::string first;  // where it was met first
};

struct ImportReport {
  int64_t imported = 0;
  int64_t duplicates = 0;       // Message-ID (or bytes) already in the forum or this run
  int64_t unreadable = 0;       // skipped: not mail
  int64_t sourcesRead = 0;      // sources that could be opened and held a message
  uint64_t bytesRead = 0;
  std::string forumName;
  ForumEncoding encoding = ForumEncoding::kWindows1252;  // of the forum's texts and name
  bool cutIncompleteIndexLine = false;
  std::vector<ImportIssue> skipped;   // each unreadable message, and sources that failed
  std::vector<ImportIssue> warnings;  // imported, but not everything could be decoded
  // Imported without any date (in the message or its source): dated January 01, 1970. The
  // reason is the message's subject.
  std::vector<ImportIssue> undated;
  std::vector<UnknownCharset> unknownCharsets;
  std::string fatal;                  // the forum could not be written: the run stopped
  bool cancelled = false;             // the host stopped the run before the end
  // The forum's search index after the run: brought up to date (kBuilt), left alone because
  // nothing changed (kCurrent), or not written (a search then scans the forum until it is).
  TrigramBuild searchIndex = TrigramBuild::kFailed;

  // Nothing could be read: no source opened, or none held a message.
  bool NothingRead() const { return imported + duplicates == 0; }
};

// How far an import got.
struct ImportProgress {
  int64_t messages = 0;        // messages read so far: imported, duplicates and unreadable
  uint64_t bytes = 0;          // input read so far (gzip files inflated)
  uint64_t fileBytesDone = 0;  // of the source files' own bytes, those read so far
  uint64_t fileBytesTotal = 0; // and all of them (0: no file could be sized)
  std::string source;          // the source being read, as it was named
  bool indexing = false;       // all is read: the forum's search index is brought up to date
};

// What an import needs from the program around it: somewhere to show how far it got, and a
// way to hear a cancel. The window side implements it for its worker thread, the command-line
// tool for its terminal; tests record what it is told.
class ImportHost {
 public:
  virtual ~ImportHost() = default;
  // After every message and every file; PROGRESS lives only during the call.
  virtual void ShowProgress(const ImportProgress& progress) = 0;
  // True once the import is to stop. Asked after every message and every megabyte read: a
  // stopped import keeps what it appended (the batch under way is written first) and a
  // second run of the same sources completes it.
  virtual bool Cancelled() = 0;
};

// Runs the import; HOST may be null (no progress, no cancel).
ImportReport RunImport(const ImportOptions& options, CharsetConverter& converter,
                       ImportHost* host);

// The encoding an import into forum FORUM of ARCHIVE writes, WANTED being the one asked for
// (ImportOptions::encoding); false with a reason when the forum holds messages in the other.
bool ChooseForumEncoding(const std::string& archive, int forum,
                         std::optional<ForumEncoding> wanted, ForumEncoding* chosen,
                         std::string* error);

// The name a fresh forum takes from SOURCES, as RunImport would choose it: the first mail
// message's List-Id (its description, else the id), else the name of that message's source;
// "" when no message is found in the first megabytes the sources hold. In ENCODING.
std::string ProposedForumName(const std::vector<std::string>& sources,
                              CharsetConverter& converter,
                              ForumEncoding encoding = ForumEncoding::kWindows1252);

// The summary of a finished run, as sorvane-import prints it and the program shows it: the
// counts, the skipped messages and sources with their reasons, what could not be decoded, the
// messages without any date and the unknown charset labels, and whether the run stopped
// early. Lines end in LF.
std::string ImportSummary(int forum, const ImportReport& report);

// The forum name a source gives when no other is known: its file name without ".gz", ".txt",
// ".mbox" and the like ("2019-May" for "2019-May.txt.gz"), or the folder name.
std::string NameFromSource(const std::string& source);

}  // namespace sorvane::mail
