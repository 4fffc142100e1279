// A deterministic sample archive: 14 forums of generated messages in the archive's file
// formats, and an empty Favorites forum.
#pragma once

#include <cstdint>
#include <string>

#include "archive/forum_names.h"

namespace sorvane {

struct SampleOptions {
  int messagesPerForum = 40;
  uint32_t seed = 1999;
  // Every this many messages one holds the word kRareSampleWord (0: none does), a word of the
  // kind a search narrows to few messages in a large archive.
  int rareWordEvery = 0;
  // UTF-8 forums hold the same kind of text in UTF-8, about one word in six of it Cyrillic,
  // Greek or Chinese, and are marked so in Forums.ini when written.
  ForumEncoding encoding = ForumEncoding::kWindows1252;
};

// The word rareWordEvery plants; the generated text holds it nowhere else.
extern const char kRareSampleWord[];

struct SampleForum {
  std::string index;  // index lines, each ending in LF
  std::string data;   // message texts, concatenated
};

// The files of forum 1..14 as the options make them; always the same bytes for the same
// options, on every platform.
SampleForum BuildSampleForum(int forum, const SampleOptions& options);
// Its index file alone (benchmarks of large forums need no texts in memory).
std::string BuildSampleIndex(int forum, const SampleOptions& options);

// Writes FORUMn.IDX and FORUMn.DAT of FORUM into FOLDER (which must exist) a few megabytes at
// a time, so that a forum of gigabytes is written without being held in memory. Returns
// false, with a reason, when a file cannot be written.
bool WriteSampleForum(const std::string& folder, int forum, const SampleOptions& options,
                      std::string* error);

// The same for forums 1..14; the Favorites forum gets no files.
bool WriteSampleArchive(const std::string& folder, const SampleOptions& options,
                        std::string* error);

}  // namespace sorvane
