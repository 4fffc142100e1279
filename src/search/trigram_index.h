// The trigram index of a forum (FORUMn.TRI beside its files): for each of the three fields a
// search covers (subject, author, the whole message), which rows hold each trigram of their
// text folded (with kUpperAnsi in a Windows-1252 forum; case-folded as AppendFoldedUtf8 does in
// a UTF-8 one, where trigrams are of the folded UTF-8 bytes), and where each row's line lies in the forum's index file. A
// query asks it for the rows that may match; the caller then reads those rows' lines and
// confirms them with the real matcher on their own text, so the index only ever narrows the
// rows to read and a search through it finds exactly what a scan finds.
//
// The file is built from the forum's index and data files and records their sizes and
// modification stamps: an index whose forum changed since is stale and never opened. It is
// written under a temporary name and renamed when complete, so a build that stops part way
// leaves no index, or the previous one.
//
// Rows are split into segments of about 64 MB of message text each, every segment with its
// own trigram directory; appending messages rebuilds only the last, unfinished segment. An
// open index holds the heads of its directories (a few bytes per thirty-two trigrams) and
// reads the rest list by list: a query reads the directory blocks and posting lists of its own
// trigrams and nothing else, whatever the size of the file, and nothing of it is mapped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/forum_names.h"
#include "base/file.h"

namespace sorvane {

// "FORUM7.TRI"
std::string TrigramIndexFileName(int forum);

// Called now and then while an index is built (every few megabytes of message text) with the
// message bytes read so far and the size of the data file; false stops the build (nothing is
// installed). A build in the background may wait in it while the program needs the machine.
using TrigramBuildProgress = std::function<bool(int64_t doneBytes, int64_t totalBytes)>;

enum class TrigramBuild {
  kBuilt,      // a new index is in place
  kCurrent,    // the index in place was already current: nothing written
  kNoForum,    // the forum has no index file
  kCancelled,  // the progress callback stopped it
  kChanged,    // the forum's files changed while they were read: try again later
  kFailed,     // a file could not be read or the index not written
};

struct TrigramBuildOptions {
  TrigramBuildProgress progress;
  // Message text per segment. Smaller segments make appending cheaper and the index a little
  // larger; tests use small ones to get many.
  int64_t segmentTextBytes = int64_t{64} << 20;
  // Threads that gather the message text's trigrams: 0 for one per core (at most four). The
  // index is the same whatever their number.
  int threads = 0;
  // The build's threads run below normal priority, as the thread that calls it should.
  bool lowPriority = false;
};

// Builds the index of FORUM in FOLDER from scratch.
TrigramBuild BuildTrigramIndex(const std::string& folder, int forum,
                               const TrigramBuildOptions& options = {});

class TrigramIndex;

// Brings the index of FORUM up to date after messages were appended to it. BEFORE is the index
// as opened before anything was appended (null when there was none, or it was stale): its
// finished segments are kept and only the rows after them are read; without it the index is
// built anew. An index that is still current is left alone. BEFORE is closed before the new
// index replaces it (a file held open may not be replaced on Windows).
TrigramBuild UpdateTrigramIndex(const std::string& folder, int forum,
                                std::unique_ptr<TrigramIndex> before,
                                const TrigramBuildOptions& options = {});

class TrigramIndex {
 public:
  // The index of FORUM in FOLDER, its file open until the object goes; null when it is
  // missing, damaged, of another version, or stale (the forum's index or data file is not the
  // one it was built from).
  static std::unique_ptr<TrigramIndex> Open(const std::string& folder, int forum);

  ~TrigramIndex();

  int64_t FileBytes() const;

  // Whether the forum's files are still the ones the index was built from.
  bool IsCurrent() const;

  int32_t RowCount() const;
  // The encoding of the forum's texts the index was built from, and the fold of its trigrams;
  // always the forum's encoding as Forums.ini gives it (an index of the other is not opened).
  ForumEncoding Encoding() const;

  // The rows (ascending) that may match WORDS in MATCHMODE on SEARCHFIELD (kFieldEntireMessage,
  // kFieldSubjectOnly or kFieldAuthorOnly), WORDS as QueryWordsOf gives them (in a UTF-8
  // forum: UTF-8, folded here). Every row that
  // matches is among them. No answer (nullopt) when the index cannot narrow the rows: a word
  // that must be looked for has fewer than three bytes (in the all-words mode only when every
  // word is that short: the others still narrow the rows), or the index file is damaged; nor
  // when more than MOSTROWS rows would be named, which it stops gathering as soon as it knows.
  // Neither this nor LinePlace is to be asked from two threads at once.
  std::optional<std::vector<int32_t>> Candidates(int32_t searchField,
                                                 const std::vector<std::string>& words,
                                                 int32_t matchMode,
                                                 size_t mostRows = SIZE_MAX) const;

  // Where the line of ROW lies in the forum's index file: [BEGIN, END), its LF at END. False
  // when the row is out of range or the index file is damaged.
  bool LinePlace(int32_t row, int64_t& begin, int64_t& end) const;

  struct Impl;

 private:
  explicit TrigramIndex(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend TrigramBuild UpdateTrigramIndex(const std::string&, int, std::unique_ptr<TrigramIndex>,
                                         const TrigramBuildOptions&);
};

// The rows of the forum that match, through its index: the candidates, each confirmed with
// the QueryMatcher of the index's encoding on its own text, read from the forum's files in FOLDER. No answer
// (nullopt) when the index gives none or a file could not be read.
std::optional<std::vector<int32_t>> ConfirmedMatches(const TrigramIndex& index,
                                                     const std::string& folder, int forum,
                                                     int32_t searchField,
                                                     const std::vector<std::string>& words,
                                                     int32_t matchMode);

}  // namespace sorvane
