// A search over the forums of an archive folder, driven by a SearchHost: each forum's rows are
// either narrowed by its trigram index or all read from its index file, then either their
// subject or author fields are tested, or their messages are read from its data file and
// tested; matches go to the host in index order, forum by forum. Large searches read and test
// messages on several threads, and hand on the rows in the same order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"

#include "search/query_match.h"
#include "search/search_host.h"

namespace sorvane {

struct ScopeForum {
  int forum = 0;
  int64_t dataSize = -1;  // bytes of its data file; -1 when there is none
};

// What earlier searches read, kept while the files stay the same (size and time), so that
// searching the same forums again neither reads and splits their indexes again nor opens their
// data files again (under Wine an open costs three trips to its server, some 0.1 ms). Held by
// the program across searches; up to about 512 MB of index files (128 MB in a 32-bit build).
// Trigram indexes are not kept: a search opens the ones it uses and reads only the parts it
// needs, and no index file stays open for another program to find in its way.
//
// The lines may also be read ahead, on another thread (Preload), so that the program's first
// search finds them as its later ones do; everything else is for the searching thread alone.
class ForumFileCache {
 public:
  // The lines of the index file at PATH (each before its LF); null when it cannot be read.
  const std::vector<std::string_view>* Lines(const std::string& path);
  // The same when they are kept already and the file did not change since; null otherwise.
  const std::vector<std::string_view>* HeldLines(const std::string& path);

  // Reads and keeps the lines of the index file at PATH unless they are kept already; only
  // while they fit beside those kept, whose room it never takes (nothing kept is dropped for
  // them). Safe while the searching thread uses the cache. True when they are kept now.
  bool Preload(const std::string& path);

  // The data file at PATH, open for reading at an unknown position; null when it cannot be
  // opened. Files that are rewritten through a new file and a rename (Favorites) are not to
  // be asked for: a file held open could stop the rename.
  File* DataFile(const std::string& path);

 private:
  static constexpr size_t kMostBytes = sizeof(void*) >= 8 ? size_t{512} << 20 : size_t{128} << 20;
  struct Entry {
    FileStamp stamp;
    std::string bytes;
    std::vector<std::string_view> lines;  // views into bytes
  };
  struct OpenFile {
    FileStamp stamp;
    File file;
  };
  // The lines of PATH read afresh, stamped with STAMP; null when it cannot be read.
  static std::unique_ptr<Entry> Read(const std::string& path, const FileStamp& stamp);
  // The kept entry of PATH when it is of STAMP; null otherwise. Called with mutex_ held.
  Entry* Kept(const std::string& path, const FileStamp& stamp);

  // Guards entries_ and held_ against Preload. An entry is removed only by the searching
  // thread, so the lines it was given stay where they are while it uses them.
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
  std::map<std::string, OpenFile> dataFiles_;
  size_t held_ = 0;
};

struct SearchRequest {
  std::string folder;              // holds FORUMn.IDX and FORUMn.DAT
  std::vector<ScopeForum> forums;  // searched in this order
  // The query as typed, in Windows-1252; or, when QUERYUTF8 is given, as typed in UTF-8
  // (QUERY is then not read). Each forum is searched for it in its own encoding
  // (QueryMatcher::FromUtf8), so hits and counts are those of the forum's own bytes.
  std::string query;
  std::string queryUtf8;
  int32_t matchMode = kMatchAllWords;
  int32_t field = kFieldEntireMessage;
  // Whether a forum's trigram index (FORUMn.TRI), when it is current, narrows the rows read.
  // The rows found are the same either way.
  bool useIndex = true;
  // Index lines and open data files kept from earlier searches; null to read them afresh.
  ForumFileCache* cache = nullptr;
  // Threads that read and test messages: 0 lets the search choose (as many as the machine has
  // cores, at most four, once the data in scope is large enough to repay them; one otherwise),
  // 1 keeps it on the calling thread. TASKROWS rows go to a thread at a time (0: the usual
  // number). The rows found and their order are the same whatever these say; tests set them to
  // run the threaded search on small forums.
  int threads = 0;
  size_t taskRows = 0;
  // Whether the messages holding each word are counted, for a search that may find few
  // (CountsWords): as the messages are read, and for a forum searched through its index
  // afterwards, reading the rows the index names for any of the words, when the search found
  // nothing or the counts may show it found far fewer than its most common word.
  bool countWords = false;
};

// A forum the search could not read, or not read whole.
struct SkippedForum {
  int forum = 0;
  std::string file;   // the file that could not be read: "FORUM7.DAT"
  bool whole = true;  // the forum was not searched at all, or only in part
};

struct SearchOutcome {
  int32_t found = 0;
  bool cancelled = false;
  // Forums searched without an index because they have none that is current: worth building.
  std::vector<int> forumsWithoutIndex;
  // What could not be searched, in the order of the forums.
  std::vector<SkippedForum> skipped;
  // With countWords, per query word (QueryWordsAsTyped's order), the messages (or rows, in a
  // subject or author search) that hold it, when ShowsWordCounts may be true; else empty.
  std::vector<int64_t> wordCounts;
};

// What the user is told of the forums a search skipped: "Forum 7 was not searched: FORUM7.DAT
// could not be read." for each (sentences joined by a blank); "" for none.
std::string SkippedText(const std::vector<SkippedForum>& skipped);

// The forums a scope covers: for scope 0 every forum 1..15 that ISMARKED accepts, data file
// or not; for scope 1..15 that forum when its data file exists; otherwise none.
std::vector<ScopeForum> ForumsInScope(const std::string& folder, int32_t scope,
                                      const std::function<bool(int forum)>& isMarked);

// The data of all the forums, as the progress dialog announces it.
int64_t TotalDataSize(const std::vector<ScopeForum>& forums);

// Runs the search; returns what was found, whether the host cancelled it and what it skipped.
SearchOutcome RunSearchOver(const SearchRequest& request, SearchHost& host);

}  // namespace sorvane
