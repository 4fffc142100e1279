// A deterministic sample archive: 14 forums of generated messages in the archive's file
// formats, and an empty Favorites forum.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

struct SampleOptions {
  int messagesPerForum = 40;
  uint32_t seed = 1999;
};

struct SampleForum {
  std::string index;  // index lines, each ending in LF
  std::string data;   // message texts, concatenated
};

// The files of forum 1..14 as the options make them; always the same bytes for the same
// options, on every platform.
SampleForum BuildSampleForum(int forum, const SampleOptions& options);

// Writes FORUMn.IDX and FORUMn.DAT of forums 1..14 into FOLDER (which must exist); the
// Favorites forum gets no files. Returns false, with a reason, when a file cannot be written.
bool WriteSampleArchive(const std::string& folder, const SampleOptions& options,
                        std::string* error);

}  // namespace sorvane
