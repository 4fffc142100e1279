// make_sample_archive: writes the deterministic sample archive into a folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/forum_catalogue.h"
#include "base/file.h"
#include "sample_archive.h"

namespace {

// Prints to stderr; it is called for an unknown argument, an invalid value, or a missing --out,
// each of which ends with exit code 2.
void Usage() {
  std::fprintf(stderr,
               "usage: make_sample_archive [--messages N] [--seed S] [--forum F] [--rare-word-every R]\n"
               "                           [--encoding E]\n"
               "                           --out FOLDER\n"
               "  --messages N  messages in each of the 14 forums (default 40)\n"
               "  --forum F     only forum F (1..14), for a large forum on its own\n"
               "  --seed S      seed of the generated texts (default 1999)\n"
               "  --rare-word-every R  one message in R holds the word \"heatsink\" (default none)\n"
               "  --encoding E  windows-1252 (default) or UTF-8: UTF-8 forums hold some\n"
               "                Cyrillic, Greek and Chinese words too\n"
               "  --out FOLDER  existing folder that receives FORUMn.IDX and FORUMn.DAT\n");
}

// The whole text must be a decimal number within 0..max; "12x" stops at 'x' and is rejected, as is
// empty or negative text, and value is written only on success.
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
  // An option with a missing or invalid value falls through to the usage message, and a repeated
  // option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    long value = 0;
    if (std::strcmp(argv[i], "--messages") == 0 && i + 1 < argc &&
        ParseCount(argv[i + 1], 10000000, &value)) {
      options.messagesPerForum = static_cast<int>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc &&
               ParseCount(argv[i + 1], 2147483647, &value)) {
      // The limit 2147483647 keeps the seed within the range of uint32_t.
      options.seed = static_cast<uint32_t>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--rare-word-every") == 0 && i + 1 < argc &&
               ParseCount(argv[i + 1], 2147483647, &value)) {
      options.rareWordEvery = static_cast<int>(value);
      ++i;
    } else if (std::strcmp(argv[i], "--encoding") == 0 && i + 1 < argc &&
               sorvane::ParseForumEncodingName(argv[i + 1], &options.encoding)) {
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
  // --out has no default and must be given.
  if (folder.empty()) {
    Usage();
    return 2;
  }
  std::string error;
  // A chosen forum writes only that forum's files; otherwise the whole archive is written.
  const bool written = onlyForum > 0
                           ? sorvane::WriteSampleForum(folder, static_cast<int>(onlyForum), options, &error)
                           : sorvane::WriteSampleArchive(folder, options, &error);
  if (!written) {
    // A failed write exits with 1, kept apart from the 2 used for usage errors.
    std::fprintf(stderr, "make_sample_archive: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
