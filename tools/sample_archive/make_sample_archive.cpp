// make_sample_archive: writes the deterministic sample archive into a folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "sample_archive.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: make_sample_archive [--messages N] [--seed S] [--forum F] --out FOLDER\n"
               "  --messages N  messages in each of the 14 forums (default 40)\n"
               "  --forum F     only forum F (1..14), for a large forum on its own\n"
               "  --seed S      seed of the generated texts (default 1999)\n"
               "  --out FOLDER  existing folder that receives FORUMn.IDX and FORUMn.DAT\n");
}

bool ParseCount(const char* text, long max, long* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > max) return false;
  *value = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sorvane::SampleOptions options;
  std::string folder;
  long onlyForum = 0;
  for (int i = 1; i < argc; ++i) {
    long value = 0;
    if (std::strcmp(argv[i], "--messages") == 0 && i + 1 < argc &&
        ParseCount(argv[i + 1], 10000000, &value)) {
      options.messagesPerForum = static_cast<int>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc &&
               ParseCount(argv[i + 1], 2147483647, &value)) {
      options.seed = static_cast<uint32_t>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--forum") == 0 && i + 1 < argc &&
               ParseCount(argv[i + 1], 14, &onlyForum) && onlyForum >= 1) {
      ++i;
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  if (folder.empty()) {
    Usage();
    return 2;
  }
  std::string error;
  if (onlyForum > 0) {
    const int forum = static_cast<int>(onlyForum);
    const sorvane::SampleForum files = sorvane::BuildSampleForum(forum, options);
    for (const auto& [name, bytes] : {std::make_pair(sorvane::ForumIndexFileName(forum), &files.index),
                                      std::make_pair(sorvane::ForumDataFileName(forum), &files.data)}) {
      sorvane::File out = sorvane::File::CreateForWriting(sorvane::JoinPath(folder, name));
      if (!out.WriteAll(*bytes)) {
        std::fprintf(stderr, "make_sample_archive: cannot write %s\n", name.c_str());
        return 1;
      }
    }
    return 0;
  }
  if (!sorvane::WriteSampleArchive(folder, options, &error)) {
    std::fprintf(stderr, "make_sample_archive: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
