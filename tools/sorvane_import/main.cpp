// sorvane-import: appends the messages of mbox files, gzip-compressed mbox files, Maildirs and
// folders of message files to one forum of an archive.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
// Tells whether a stream is a terminal; main uses it to show progress only on one.
#define SORVANE_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define SORVANE_ISATTY(f) isatty(fileno(f))
#endif

#include "archive/forum_catalogue.h"
#include "archive/forum_names.h"
#include "base/version.h"
#include "mail/importer.h"

namespace {

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: sorvane-import --archive DIR --forum N [options] SOURCE...\n"
               "  --archive DIR        folder of the archive (FORUMn.IDX, FORUMn.DAT)\n"
               "  --forum N            forum to append to, 1 to 14\n"
               "  --name NAME          forum name for Forums.ini (default: the name it has,\n"
               "                       else the list's List-Id, else the first source's name)\n"
               "  --encoding ENC       UTF-8 (default) or windows-1252, for a new forum; a forum\n"
               "                       holding messages keeps its own\n"
               "  --max-message-mb M   import larger messages cut to M MB (default 64)\n"
               "  --quiet              no progress line\n"
               "  --version            print the version and stop\n"
               "SOURCE: an mbox file (mboxrd or mboxo, also gzip-compressed), a Maildir, or a\n"
               "folder whose files are one message each.\n");
}

// Accepts only a whole decimal number in [min, max]: "", "12x" and " 12" are refused, and value is
// left unchanged. An overflowing number gives LONG_MAX from strtol, which is above every max used
// here.
bool ParseNumber(const char* text, long min, long max, long* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > max) return false;
  *value = v;
  return true;
}

// Ctrl+C (SIGINT) stops the import the way the program's Cancel does: the batch under way is
// written, the summary printed, and a second run completes the import.
volatile std::sig_atomic_t g_interrupted = 0;

// The handler only sets the flag, which the importer polls through Cancelled().
extern "C" void OnInterrupt(int) { g_interrupted = 1; }

class TerminalHost : public sorvane::mail::ImportHost {
 public:
  explicit TerminalHost(bool showProgress)
      : showProgress_(showProgress), start_(Clock::now()), last_(start_) {}

  void ShowProgress(const sorvane::mail::ImportProgress& progress) override {
    if (!showProgress_) return;
    auto now = Clock::now();
    // Redraws at most once every 200 ms, however often the importer reports.
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    Print(progress.messages, progress.bytes, now);
  }

  bool Cancelled() override { return g_interrupted != 0; }

  // Prints the final totals even when the last report was throttled, then ends the line that the
  // \r updates kept open.
  void Finish(int64_t messages, uint64_t bytes) {
    if (!showProgress_) return;
    Print(messages, bytes, Clock::now());
    std::fputc('\n', stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Print(int64_t messages, uint64_t bytes, Clock::time_point now) {
    double seconds = std::chrono::duration<double>(now - start_).count();
    double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // The \r makes each print overwrite the previous one, and the trailing spaces cover what a
    // longer earlier line left behind.
    std::fprintf(stderr, "\r%lld messages, %.1f MB, %.1f MB/s   ",
                 static_cast<long long>(messages), mb, seconds > 0 ? mb / seconds : 0.0);
    std::fflush(stderr);
  }

  const bool showProgress_;
  Clock::time_point start_, last_;
};

}  // namespace

int main(int argc, char** argv) {
  sorvane::mail::ImportOptions options;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    long value = 0;
    // An option that needs a value only matches when another argument follows; otherwise it falls
    // through to the unknown-option error.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(a, "--archive") == 0 && hasValue) {
      options.archive = argv[++i];
    } else if (std::strcmp(a, "--forum") == 0 && hasValue &&
               ParseNumber(argv[i + 1], 1, sorvane::kFavoritesForum - 1, &value)) {
      options.forum = static_cast<int>(value);
      ++i;
    } else if (std::strcmp(a, "--name") == 0 && hasValue) {
      options.name = argv[++i];
    } else if (std::strcmp(a, "--encoding") == 0 && hasValue) {
      sorvane::ForumEncoding encoding;
      if (!sorvane::ParseForumEncodingName(argv[++i], &encoding)) {
        std::fprintf(stderr, "sorvane-import: --encoding %s: use UTF-8 or windows-1252\n",
                     argv[i]);
        return 2;
      }
      options.encoding = encoding;
    } else if (std::strcmp(a, "--max-message-mb") == 0 && hasValue &&
               ParseNumber(argv[i + 1], 1, 2047, &value)) {
      // Megabytes become bytes: 64 gives 67108864. The cap of 2047 keeps the result below 2^31.
      options.maxMessageBytes = static_cast<size_t>(value) << 20;
      ++i;
    } else if (std::strcmp(a, "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(a, "--version") == 0) {
      std::printf("sorvane-import " SORVANE_VERSION_TEXT "\n");
      return 0;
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
  // A forum of 0 here means --forum was never accepted, since it only stores 1 and up.
  if (options.archive.empty() || options.forum == 0 || options.sources.empty()) {
    Usage(stderr);
    return 2;
  }

  // A forum keeps the encoding its messages are in: asking for the other is refused at once.
  sorvane::ForumEncoding encoding;
  std::string refusal;
  // The encoding is checked before any source is read, so a refused request reads and writes
  // nothing.
  if (!sorvane::mail::ChooseForumEncoding(options.archive, options.forum, options.encoding,
                                          &encoding, &refusal)) {
    std::fprintf(stderr, "sorvane-import: %s\n", refusal.c_str());
    return 2;
  }

  std::unique_ptr<sorvane::mail::CharsetConverter> converter =
      sorvane::mail::MakeSystemCharsetConverter();
  TerminalHost host(!quiet && SORVANE_ISATTY(stderr));
  // The handler is installed only now, so Ctrl+C during argument parsing ends the program the
  // usual way.
  std::signal(SIGINT, OnInterrupt);
  sorvane::mail::ImportReport r = sorvane::mail::RunImport(options, *converter, &host);
  // The final count includes duplicates and unreadable messages as well as imported ones.
  host.Finish(r.imported + r.duplicates + r.unreadable, r.bytesRead);

  // The summary goes to stdout even when the import stopped or was cancelled.
  std::fputs(sorvane::mail::ImportSummary(options.forum, r).c_str(), stdout);
  if (!r.fatal.empty()) {
    std::fprintf(stderr, "sorvane-import: stopped: %s\n", r.fatal.c_str());
    return 1;
  }
  // Exit codes: 2 for usage or encoding errors, 1 for a fatal stop, nothing read, or a cancel, and
  // 0 otherwise.
  return r.NothingRead() || r.cancelled ? 1 : 0;
}
