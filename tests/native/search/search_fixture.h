// What the search tests share: a scratch archive folder, a host that records what a search
// tells it (with a clock the test moves), and the search as it has always been done, message
// by message, to compare the engine with.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "search/search_host.h"
#include "search/search_run.h"

namespace sorvane::testing {

// A folder under /tmp, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  void Remove(const std::string& name) const;

 private:
  std::string path_;
};

struct HostEvent {
  enum Kind { kForum, kRow, kProgress, kPump };
  Kind kind = kForum;
  int64_t at = 0;  // the host's clock
  int forum = 0;
  std::string row;  // RowText of the row found
  SearchProgress progress;
};

class RecordingHost : public SearchHost {
 public:
  void ForumStarted(int forum) override;
  void RowFound(const IndexEntry& row) override;
  void ShowProgress(const SearchProgress& progress) override;
  bool Pump() override;
  int64_t NowMs() override;

  std::vector<std::string> Rows() const;
  std::vector<HostEvent> Events(HostEvent::Kind kind) const;

  std::vector<HostEvent> events;
  int64_t now = 0;
  int64_t msPerClockRead = 0;      // how far the clock moves each time it is read
  std::function<bool()> cancelAt;  // asked at each pump: true cancels
};

// A row as a search hands it on, written out to be compared: its fields and its forum.
std::string RowText(const IndexEntry& row);

// Index line LINE of FORUM read the plain way: the line cut at every TAB, the first six pieces
// its fields (a missing text empty, a missing number 0), numbers read with LenientInt64.
struct PlainRow {
  std::string subject, author, date;
  int64_t offset = 0, length = 0;
  std::string text;  // as RowText writes the row
};
PlainRow ReadPlainRow(const std::string& line, int forum);

// The bytes of DATA that ROW's offset and length name and that exist.
std::string PlainMessage(const PlainRow& row, const std::string& data);

// ReadPlainRow(LINE, FORUM).text.
std::string Row(const std::string& line, int forum);

// A search of FORUMS in FOLDER, each with the size of its data file.
SearchRequest RequestOver(const TempFolder& folder, const std::vector<int>& forums,
                          const std::string& query, int32_t mode, int32_t field);

// FORUMn.IDX with LINES (each ending in LF) and FORUMn.DAT with DATA.
void WriteForum(const TempFolder& folder, int forum, const std::vector<std::string>& lines,
                const std::string& data);

// An index line with the given fields, as the archive writes them.
std::string IndexLine(const std::string& subject, const std::string& author, int64_t offset,
                      int64_t length);

// What the search has always found, the simple way: for each forum in scope with a data file
// and an index of two lines or more, read as the listing reads it, each row's field, or each
// message's range read from the file on its own, upper-cased and tested with TextMatches.
// BARSTEPS and SCANNED (when given) get the progress that scan accounts for.
std::vector<std::string> ReferenceSearch(const SearchRequest& request, int32_t* barSteps = nullptr,
                                         int64_t* scanned = nullptr);

// A forum of random, and often damaged, index lines over random data.
void WriteRandomForum(const TempFolder& folder, int forum, std::mt19937& random);

// Forums 1, 2 and 3 of WriteRandomForum, with their trigram indexes when INDEXED; returns one
// of their data files, chosen at random, as a sample for RandomQuery.
std::string WriteRandomArchive(const TempFolder& folder, std::mt19937& random, bool indexed);

// A random query text: bits of the forum's data, words with accented letters, phrases with
// runs of blanks, blanks alone.
std::string RandomQuery(const std::string& sample, std::mt19937& random);

}  // namespace sorvane::testing
