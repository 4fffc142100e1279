// sorvane-import: appends the messages of mbox files, gzip-compressed mbox files, Maildirs and
// folders of message files to one forum of an archive.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#define SORVANE_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define SORVANE_ISATTY(f) isatty(fileno(f))
#endif

#include "archive/forum_catalogue.h"
#include "mail/importer.h"

namespace {

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: sorvane-import --archive DIR --forum N [options] SOURCE...\n"
               "  --archive DIR        folder of the archive (FORUMn.IDX, FORUMn.DAT)\n"
               "  --forum N            forum to append to, 1 to 14\n"
               "  --name NAME          forum name for Forums.ini (default: the name it has,\n"
               "                       else the list's List-Id, else the first source's name)\n"
               "  --max-message-mb M   import larger messages cut to M MB (default 64)\n"
               "  --quiet              no progress line\n"
               "SOURCE: an mbox file (mboxrd or mboxo, also gzip-compressed), a Maildir, or a\n"
               "folder whose files are one message each.\n");
}

bool ParseNumber(const char* text, long min, long max, long* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > max) return false;
  *value = v;
  return true;
}

class TerminalProgress : public sorvane::mail::ImportProgress {
 public:
  TerminalProgress() : start_(Clock::now()), last_(start_) {}

  void Update(int64_t messages, uint64_t bytes) override {
    auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    Print(messages, bytes, now);
  }

  void Finish(int64_t messages, uint64_t bytes) {
    Print(messages, bytes, Clock::now());
    std::fputc('\n', stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Print(int64_t messages, uint64_t bytes, Clock::time_point now) {
    double seconds = std::chrono::duration<double>(now - start_).count();
    double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::fprintf(stderr, "\r%lld messages, %.1f MB, %.1f MB/s   ",
                 static_cast<long long>(messages), mb, seconds > 0 ? mb / seconds : 0.0);
    std::fflush(stderr);
  }

  Clock::time_point start_, last_;
};

void PrintIssues(const char* title, const std::vector<sorvane::mail::ImportIssue>& issues) {
  if (issues.empty()) return;
  constexpr size_t kShown = 50;
  std::printf("%s:\n", title);
  for (size_t i = 0; i < issues.size() && i < kShown; ++i) {
    std::printf("  %s: %s\n", issues[i].where.c_str(), issues[i].reason.c_str());
  }
  if (issues.size() > kShown) std::printf("  ... and %zu more\n", issues.size() - kShown);
}

}  // namespace

int main(int argc, char** argv) {
  sorvane::mail::ImportOptions options;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    long value = 0;
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(a, "--archive") == 0 && hasValue) {
      options.archive = argv[++i];
    } else if (std::strcmp(a, "--forum") == 0 && hasValue &&
               ParseNumber(argv[i + 1], 1, sorvane::kFavoritesForum - 1, &value)) {
      options.forum = static_cast<int>(value);
      ++i;
    } else if (std::strcmp(a, "--name") == 0 && hasValue) {
      options.name = argv[++i];
    } else if (std::strcmp(a, "--max-message-mb") == 0 && hasValue &&
               ParseNumber(argv[i + 1], 1, 2047, &value)) {
      options.maxMessageBytes = static_cast<size_t>(value) << 20;
      ++i;
    } else if (std::strcmp(a, "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      Usage(stdout);
      return 0;
    } else if (a[0] == '-' && a[1] == '-') {
      std::fprintf(stderr, "sorvane-import: %s: unknown option, or its value is missing or wrong\n",
                   a);
      Usage(stderr);
      return 2;
    } else {
      options.sources.push_back(a);
    }
  }
  if (options.archive.empty() || options.forum == 0 || options.sources.empty()) {
    Usage(stderr);
    return 2;
  }

  std::unique_ptr<sorvane::mail::CharsetConverter> converter =
      sorvane::mail::MakeSystemCharsetConverter();
  const bool showProgress = !quiet && SORVANE_ISATTY(stderr);
  TerminalProgress progress;
  sorvane::mail::ImportReport r =
      sorvane::mail::RunImport(options, *converter, showProgress ? &progress : nullptr);
  if (showProgress) progress.Finish(r.imported + r.duplicates + r.unreadable, r.bytesRead);

  std::printf("Forum %d \"%s\": %lld imported, %lld skipped as duplicates, %lld skipped as "
              "unreadable (%.1f MB read)\n",
              options.forum, r.forumName.c_str(), static_cast<long long>(r.imported),
              static_cast<long long>(r.duplicates), static_cast<long long>(r.unreadable),
              static_cast<double>(r.bytesRead) / (1024.0 * 1024.0));
  if (r.cutIncompleteIndexLine) {
    std::printf("The incomplete last index line of an interrupted import was cut off.\n");
  }
  if (r.duplicates > 0) {
    std::printf("Duplicates: their Message-ID (or, without one, their bytes) is already in "
                "the forum.\n");
  }
  PrintIssues("Skipped", r.skipped);
  PrintIssues("Imported with problems", r.warnings);
  if (r.fatal.empty() && r.searchIndex != sorvane::TrigramBuild::kBuilt &&
      r.searchIndex != sorvane::TrigramBuild::kCurrent) {
    std::printf("The forum's search index (FORUM%d.TRI) could not be brought up to date: "
                "searches read the whole forum until it is built again.\n",
                options.forum);
  }
  if (!r.fatal.empty()) {
    std::fprintf(stderr, "sorvane-import: stopped: %s\n", r.fatal.c_str());
    return 1;
  }
  return r.NothingRead() ? 1 : 0;
}
