// An import run: every message of the sources decoded and appended to one forum, duplicates
// and unreadable messages counted with their reasons.
#pragma once

#include <cstdint>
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
};

struct ImportIssue {
  std::string where;   // "list.mbox, message 12 (byte 40312)"
  std::string reason;
};

struct ImportReport {
  int64_t imported = 0;
  int64_t duplicates = 0;       // Message-ID (or bytes) already in the forum or this run
  int64_t unreadable = 0;       // skipped: not mail
  int64_t sourcesRead = 0;      // sources that could be opened and held a message
  uint64_t bytesRead = 0;
  std::string forumName;
  bool cutIncompleteIndexLine = false;
  std::vector<ImportIssue> skipped;   // each unreadable message, and sources that failed
  std::vector<ImportIssue> warnings;  // imported, but not everything could be decoded
  std::string fatal;                  // the forum could not be written: the run stopped
  // The forum's search index after the run: brought up to date (kBuilt), left alone because
  // nothing changed (kCurrent), or not written (a search then scans the forum until it is).
  TrigramBuild searchIndex = TrigramBuild::kFailed;

  // Nothing could be read: no source opened, or none held a message.
  bool NothingRead() const { return imported + duplicates == 0; }
};

class ImportProgress {
 public:
  virtual ~ImportProgress() = default;
  // After every message: messages read so far, input bytes read so far.
  virtual void Update(int64_t messages, uint64_t bytes) = 0;
};

ImportReport RunImport(const ImportOptions& options, CharsetConverter& converter,
                       ImportProgress* progress);

// The forum name a source gives when no other is known: its file name without ".gz", ".txt",
// ".mbox" and the like ("2019-May" for "2019-May.txt.gz"), or the folder name.
std::string NameFromSource(const std::string& source);

}  // namespace sorvane::mail
