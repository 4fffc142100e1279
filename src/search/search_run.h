// A search over the forums of an archive folder, driven by a SearchHost: each forum's index is
// read, then either the subject or author fields of its lines are tested, or the messages of
// its data file are scanned; matches go to the host in index order, forum by forum.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"

#include "search/query_match.h"
#include "search/search_host.h"
#include "search/trigram_index.h"

namespace sorvane {

struct ScopeForum {
  int forum = 0;
  int64_t dataSize = -1;  // bytes of its data file; -1 when there is none
};

// What earlier searches read, kept while the files stay the same (size and time), so that
// searching the same forums again neither reads and splits their indexes again nor opens their
// data files again (under Wine an open costs three trips to its server, some 0.1 ms). Held by
// the program across searches; up to about 256 MB of index files.
class ForumFileCache {
 public:
  // The lines of the index file at PATH (each before its LF); null when it cannot be read.
  const std::vector<std::string_view>* Lines(const std::string& path);

  // The data file at PATH, open for reading at an unknown position; null when it cannot be
  // opened. Files that are rewritten through a new file and a rename (Favorites) are not to
  // be asked for: a file held open could stop the rename.
  File* DataFile(const std::string& path);

  // The trigram index of FORUM in FOLDER when it is current; null otherwise. Indexes are held
  // in memory (no file open: the importer may replace them) from one search to the next while
  // the forum's files stay the same, up to about 64 MB of them; one beyond that is opened for
  // this search into SPARE, which must outlive the use of what is returned.
  const TrigramIndex* Trigrams(const std::string& folder, int forum,
                               std::unique_ptr<TrigramIndex>& spare);

 private:
  static constexpr size_t kMostBytes = size_t{256} << 20;
  static constexpr int64_t kMostTrigramBytes = int64_t{64} << 20;
  struct Entry {
    FileStamp stamp;
    std::string bytes;
    std::vector<std::string_view> lines;  // views into bytes
  };
  struct OpenFile {
    FileStamp stamp;
    File file;
  };
  std::map<std::string, std::unique_ptr<Entry>> entries_;
  std::map<std::string, OpenFile> dataFiles_;
  std::map<std::string, std::unique_ptr<TrigramIndex>> trigrams_;
  size_t held_ = 0;
  int64_t heldTrigramBytes_ = 0;
};

struct SearchRequest {
  std::string folder;              // holds FORUMn.IDX and FORUMn.DAT
  std::vector<ScopeForum> forums;  // searched in this order
  std::string query;               // as typed
  int32_t matchMode = kMatchAllWords;
  int32_t field = kFieldEntireMessage;
  // Whether a forum's trigram index (FORUMn.TRI), when it is current, narrows the rows read.
  // The rows found are the same either way.
  bool useIndex = true;
  // Index lines and open data files kept from earlier searches; null to read them afresh.
  ForumFileCache* cache = nullptr;
};

struct SearchOutcome {
  int32_t found = 0;
  bool cancelled = false;
  // Forums searched without an index because they have none that is current: worth building.
  std::vector<int> forumsWithoutIndex;
};

// The forums a scope covers: for scope 0 every forum 1..15 that ISMARKED accepts, data file
// or not; for scope 1..15 that forum when its data file exists; otherwise none.
std::vector<ScopeForum> ForumsInScope(const std::string& folder, int32_t scope,
                                      const std::function<bool(int forum)>& isMarked);

// The data of all the forums, as the progress dialog announces it.
int64_t TotalDataSize(const std::vector<ScopeForum>& forums);

// Field n (1-based) of the topic row LINE + TAB + FORUMTEXT, without making that row: a line
// with fewer fields reads the forum number where its next field would be.
std::string_view RowField(std::string_view line, std::string_view forumText, int n);

// Runs the search; returns what was found and whether the host cancelled it.
SearchOutcome RunSearchOver(const SearchRequest& request, SearchHost& host);

}  // namespace sorvane
