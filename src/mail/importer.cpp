// Running an import.
#include "mail/importer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "archive/forum_catalogue.h"
#include "archive/forum_names.h"
#include "mail/ascii_text.h"
#include "mail/byte_source.h"
#include "mail/forum_appender.h"
#include "mail/mail_header.h"
#include "mail/mail_message.h"
#include "mail/mbox_reader.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace fs = std::filesystem;

namespace {

// Mail is text: a NUL byte among a file's first bytes marks a picture, an archive or a
// program, whose bytes may still hold lines that look like mail.
constexpr size_t kSniffBytes = 8 << 10;
constexpr char kBinaryReason[] = "not mail (binary data, such as a picture or an archive)";
// A read never takes more than this, so that progress is shown and a cancel heard in between
// also where no message ends (a long stretch of stray data, a huge message).
constexpr size_t kMostReadAtOnce = 1 << 20;
// A name is proposed from the first message found within this much input.
constexpr uint64_t kProposalBytes = 16 << 20;

// Imports running side by side (on threads of one program) rewrite the same Forums.ini.
std::mutex g_forumNamesMutex;

// One file of a source, with its size for the progress.
struct SourceFile {
  std::string path;
  uint64_t size = 0;
};

enum class SourceKind { kFile, kMaildir, kFolder };

// What a source named on the command line (or dropped) holds: a file, or a folder's files in
// the order they are read.
struct Source {
  std::string name;
  SourceKind kind = SourceKind::kFile;
  std::vector<SourceFile> files;  // a file: itself
};

struct Run {
  Run(const ImportOptions& o, CharsetConverter& c, ImportHost* h)
      : options(o), decoder(c), host(h) {}
  const ImportOptions& options;
  TextDecoder decoder;
  ImportHost* host;
  ImportReport report;
  ForumAppender forum;
  std::string forumName;      // "" until the first message chooses it
  bool nameToWrite = false;   // the name the user gave goes to Forums.ini with the first mail
  bool encodingToWrite = false;  // so does the forum's encoding, before the name
  ImportProgress progress;
  uint64_t filesDone = 0;     // own bytes of the files finished
  bool stopped = false;       // the forum could not be written
  // Only looking for the name the first message proposes: nothing is written.
  bool proposeOnly = false;
  std::string proposed;
};

bool Cancelled(Run& run) {
  if (!run.report.cancelled && run.host && run.host->Cancelled()) run.report.cancelled = true;
  return run.report.cancelled;
}

bool Stopped(Run& run) {
  if (run.proposeOnly && run.progress.fileBytesDone > kProposalBytes) run.stopped = true;
  return run.stopped || Cancelled(run);
}

void ShowProgress(Run& run) {
  if (run.host) run.host->ShowProgress(run.progress);
}

// A source file as a run reads it: its first bytes looked at before any is used, reads cut into
// pieces between which progress is shown and a cancel heard, and an end as soon as the run
// stops.
class WatchedSource : public ByteSource {
 public:
  WatchedSource(std::unique_ptr<ByteSource> file, Run& run) : file_(std::move(file)), run_(run) {}

  // Reads the first bytes ahead; true when they are not text.
  bool LooksBinary() {
    head_.resize(kSniffBytes);
    size_t got = 0, n;
    while (got < head_.size() && (n = file_->Read(head_.data() + got, head_.size() - got)) > 0)
      got += n;
    head_.resize(got);
    return std::memchr(head_.data(), '\0', head_.size()) != nullptr;
  }

  size_t Read(char* buffer, size_t n) override {
    if (ended_) return 0;
    size_t got;
    if (headUsed_ < head_.size()) {
      got = std::min(n, head_.size() - headUsed_);
      std::memcpy(buffer, head_.data() + headUsed_, got);
      headUsed_ += got;
    } else {
      got = file_->Read(buffer, std::min(n, kMostReadAtOnce));
    }
    run_.progress.fileBytesDone = run_.filesDone + file_->filePosition();
    ShowProgress(run_);
    if (Stopped(run_)) ended_ = true;
    return got;
  }

  // Whether the first line (after a byte order mark and blank lines) is an mbox separator.
  bool StartsWithFromLine() const {
    const std::string_view head = WithoutLeadingNoise(head_);
    const size_t lf = head.find('\n');
    return lf != std::string::npos && IsFromLine(head.substr(0, lf + 1));
  }

  std::string error() const override { return file_->error(); }
  uint64_t filePosition() const override { return file_->filePosition(); }

 private:
  std::unique_ptr<ByteSource> file_;
  Run& run_;
  std::string head_;
  size_t headUsed_ = 0;
  bool ended_ = false;
};

// The file opened for reading; null when it cannot be opened or holds binary data, which is
// then reported.
std::unique_ptr<WatchedSource> OpenSource(Run& run, const std::string& path) {
  std::string error;
  std::unique_ptr<ByteSource> file = OpenFileSource(path, &error);
  if (!file) {
    run.report.skipped.push_back({path, error});
    return nullptr;
  }
  auto source = std::make_unique<WatchedSource>(std::move(file), run);
  if (source->LooksBinary()) {
    ++run.report.unreadable;
    run.report.skipped.push_back({path, kBinaryReason});
    return nullptr;
  }
  return source;
}

// Sets the forum's name and records it in Forums.ini before any text carries it.
void SetForumName(Run& run, const std::string& name) {
  run.forumName = name;
  run.report.forumName = name;
  std::lock_guard<std::mutex> lock(g_forumNamesMutex);
  auto names = ReadForumNames(run.options.archive);
  auto it = names.find(run.options.forum);
  if (it != names.end() && it->second == name) return;
  std::string error;
  if (!WriteForumName(run.options.archive, run.options.forum, name, &error)) {
    run.report.warnings.push_back({kForumNamesFile, error});
  }
}

// Records the forum's encoding in Forums.ini before any text of it is written: a forum whose
// files hold UTF-8 without its line would be read as Windows-1252. False (the run stops) when
// it cannot be written.
bool SetForumEncoding(Run& run) {
  std::lock_guard<std::mutex> lock(g_forumNamesMutex);
  std::string error;
  if (WriteForumEncoding(run.options.archive, run.options.forum, run.report.encoding, &error)) {
    return true;
  }
  run.report.fatal = error;
  run.stopped = true;
  return false;
}

// The name a forum takes from its first message: the list's, else the source's.
std::string DefaultForumName(const DecodedMessage& m, const std::string& source,
                             ForumEncoding encoding) {
  std::string name = m.listId;
  if (name.empty()) AppendUndeclaredText(NameFromSource(source), encoding, name);
  return name;
}

std::string Where(const std::string& source, int64_t number, uint64_t offset, bool inMbox) {
  if (!inMbox) return source;
  return source + ", message " + std::to_string(number) + " (byte " + std::to_string(offset) + ")";
}

// What a message file tells of the message's date beside its contents.
struct FileDates {
  bool maildir = false;
  std::string name;  // in a Maildir "1234567890.M1P2.host:2,S": delivered at that second
  bool haveModified = false;
  UtcTime modified;
};

bool MaildirDeliveryTime(const std::string& name, UtcTime* t) {
  size_t digits = 0;
  while (digits < name.size() && IsDigit(name[digits])) ++digits;
  if (digits < 9 || digits > 10 || digits >= name.size() || name[digits] != '.') return false;
  *t = FromUnixSeconds(std::stoll(name.substr(0, digits)));
  return true;
}

void NoteUnknownCharsets(Run& run, const DecodedMessage& m, const std::string& where) {
  for (const std::string& label : m.unknownCharsets) {
    auto& list = run.report.unknownCharsets;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UnknownCharset& u) { return u.label == label; });
    if (it == list.end()) it = list.insert(list.end(), {label, 0, where});
    ++it->messages;
  }
}

void Handle(Run& run, const RawMessage& raw, const std::string& path, int64_t number,
            bool inMbox, const FileDates* file = nullptr) {
  ++run.progress.messages;
  const std::string where = Where(path, number, raw.offset, inMbox);
  DecodedMessage m = DecodeMessage(raw.bytes, run.decoder);
  if (!m.isMail) {
    ++run.report.unreadable;
    run.report.skipped.push_back({where, "not a mail message (no header fields)"});
    return;
  }
  if (run.proposeOnly) {
    run.proposed = DefaultForumName(m, run.progress.source, run.decoder.encoding());
    run.stopped = true;
    return;
  }
  if (run.encodingToWrite) {
    run.encodingToWrite = false;
    if (!SetForumEncoding(run)) return;
  }
  if (run.nameToWrite) {
    run.nameToWrite = false;
    SetForumName(run, run.forumName);
  }
  const std::string key = MessageKey(m, raw.bytes);
  if (run.forum.Contains(key)) {
    ++run.report.duplicates;
    return;
  }
  // Where the message gives no date, its source may: a Maildir file's delivery time, the
  // mbox "From " line, a message file's modification time.
  if (!m.hasDate && file && file->maildir) m.hasDate = MaildirDeliveryTime(file->name, &m.date);
  if (!m.hasDate && !raw.fromLine.empty()) m.hasDate = FromLineFallbackDate(raw.fromLine, &m.date);
  if (!m.hasDate && file && file->haveModified) {
    m.date = file->modified;
    m.hasDate = true;
  }
  if (raw.cut) {
    m.problems.push_back("larger than " + std::to_string(run.options.maxMessageBytes >> 20) +
                         " MB: imported in part");
  }
  if (run.forumName.empty()) {
    const std::string name = DefaultForumName(m, run.progress.source, run.report.encoding);
    SetForumName(run, name.empty() ? "Forum " + std::to_string(run.options.forum) : name);
  }
  // Without any date the message still needs one: the start of 1970 stands out in a listing.
  const std::string date = ArchiveDateText(m.date);
  std::string error;
  if (!run.forum.Append(key, run.forumName, m, date, &error)) {
    run.report.fatal = error;
    run.stopped = true;
    return;
  }
  ++run.report.imported;
  for (const std::string& p : m.problems) run.report.warnings.push_back({where, p});
  if (!m.hasDate) run.report.undated.push_back({where, m.subject.empty() ? "(no subject)" : m.subject});
  NoteUnknownCharsets(run, m, where);
}

void ReadMbox(Run& run, WatchedSource* source, const std::string& path) {
  const uint64_t bytesBefore = run.progress.bytes;
  MboxReader reader(*source, run.options.maxMessageBytes);
  RawMessage raw;
  int64_t number = 0;
  while (reader.Next(raw)) {
    // A message the stop cut short is left for the next run.
    if (Stopped(run)) break;
    Handle(run, raw, path, ++number, true);
    run.progress.bytes = bytesBefore + reader.position();
    ShowProgress(run);
  }
  run.progress.bytes = bytesBefore + reader.position();
  if (number > 0) ++run.report.sourcesRead;
  if (!source->error().empty()) {
    run.report.skipped.push_back(
        {path, source->error() + " after " + std::to_string(reader.position()) + " bytes"});
  }
  if (Stopped(run)) return;
  if (number == 0 && source->error().empty()) {
    if (reader.strayBytes() > 0) {
      ++run.report.unreadable;
      run.report.skipped.push_back({path, "not an mbox file (no \"From \" line, no header)"});
    } else {
      run.report.skipped.push_back({path, "empty file"});
    }
  } else if (reader.strayBytes() > 0) {
    run.report.warnings.push_back(
        {path, std::to_string(reader.strayBytes()) + " bytes before the first message skipped"});
  }
}

// One message per file (Maildir, a folder of .eml files): a "From " line at its start (after a
// byte order mark and blank lines) is taken for its date, not for a separator.
void ReadSingleMessage(Run& run, WatchedSource* source, const std::string& path, bool inMaildir) {
  RawMessage raw;
  std::string chunk(1 << 16, '\0');
  size_t got;
  while ((got = source->Read(chunk.data(), chunk.size())) > 0) {
    raw.size += got;
    size_t room = run.options.maxMessageBytes - std::min(run.options.maxMessageBytes, raw.bytes.size());
    raw.bytes.append(chunk.data(), std::min(got, room));
    if (got > room) raw.cut = true;
  }
  run.progress.bytes += raw.size;
  if (Stopped(run)) return;
  if (!source->error().empty()) {
    run.report.warnings.push_back({path, source->error()});
  }
  raw.bytes.erase(0, raw.bytes.size() - WithoutLeadingNoise(raw.bytes).size());
  size_t lf = raw.bytes.find('\n');
  std::string_view first(raw.bytes.data(), lf == std::string::npos ? raw.bytes.size() : lf + 1);
  if (first.compare(0, 5, "From ") == 0) {
    raw.fromLine.assign(first.substr(0, first.find_last_not_of("\r\n") + 1));
    raw.bytes.erase(0, first.size());
  }
  if (raw.size == 0) {
    run.report.skipped.push_back({path, "empty file"});
    ++run.report.unreadable;
  } else {
    ++run.report.sourcesRead;
    FileDates dates;
    dates.maildir = inMaildir;
    dates.name = fs::path(path).filename().string();
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    if (!ec) {
      // The file clock's own epoch, taken to the system clock's (Unix time).
      const auto system = std::chrono::round<std::chrono::seconds>(
          written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
      dates.modified = FromUnixSeconds(system.time_since_epoch().count());
      dates.haveModified = true;
    }
    Handle(run, raw, path, 1, false, &dates);
  }
}

std::vector<SourceFile> FilesOf(const fs::path& dir) {
  std::vector<SourceFile> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const uintmax_t size = it->file_size(typeError);
    files.push_back({it->path().string(), typeError ? 0 : static_cast<uint64_t>(size)});
  }
  return files;
}

// The message files of a folder in the order they are read, and the kind of folder.
std::vector<SourceFile> MessageFilesOf(const std::string& path, SourceKind* kind) {
  const fs::path dir(path);
  std::error_code ec;
  std::vector<SourceFile> files;
  *kind = SourceKind::kFolder;
  if (fs::is_directory(dir / "cur", ec) || fs::is_directory(dir / "new", ec)) {
    *kind = SourceKind::kMaildir;
    // Maildir: cur and new together in file-name order, which begins with the delivery time.
    for (const char* sub : {"cur", "new"}) {
      std::vector<SourceFile> more = FilesOf(dir / sub);
      files.insert(files.end(), more.begin(), more.end());
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) {
      return fs::path(a.path).filename() < fs::path(b.path).filename();
    });
  } else {
    files = FilesOf(dir);
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  }
  return files;
}

std::vector<Source> PlanSources(const std::vector<std::string>& names) {
  std::vector<Source> sources;
  for (const std::string& name : names) {
    Source s;
    s.name = name;
    std::error_code ec;
    if (fs::is_directory(name, ec)) {
      s.files = MessageFilesOf(name, &s.kind);
    } else {
      const uintmax_t size = fs::file_size(name, ec);
      s.files.push_back({name, ec ? 0 : static_cast<uint64_t>(size)});
    }
    sources.push_back(std::move(s));
  }
  return sources;
}

// What a source's file is read as: a Maildir's files and "*.eml" files are one message each;
// a file named as a source is an mbox (a file that starts with a header is one message all
// the same); in any other folder a file that starts with a "From " line is an mbox too (a
// folder of a list's monthly archives), any other one message.
void ReadFile(Run& run, const Source& s, const std::string& path) {
  std::unique_ptr<WatchedSource> source = OpenSource(run, path);
  if (!source) return;
  const bool eml = EqualsIgnoreCase(fs::path(path).extension().string(), ".eml");
  const bool mbox = !eml && (s.kind == SourceKind::kFile ||
                             (s.kind == SourceKind::kFolder && source->StartsWithFromLine()));
  if (mbox) {
    ReadMbox(run, source.get(), path);
  } else {
    ReadSingleMessage(run, source.get(), path, s.kind == SourceKind::kMaildir);
  }
}

void ReadSources(Run& run, const std::vector<Source>& sources) {
  for (const Source& s : sources) {
    for (const SourceFile& f : s.files) run.progress.fileBytesTotal += f.size;
  }
  for (const Source& s : sources) {
    if (Stopped(run)) break;
    run.progress.source = s.name;
    if (s.kind != SourceKind::kFile && s.files.empty()) {
      run.report.skipped.push_back({s.name, "folder without message files"});
    }
    for (const SourceFile& f : s.files) {
      if (Stopped(run)) break;
      ReadFile(run, s, f.path);
      run.filesDone += f.size;
      run.progress.fileBytesDone = run.filesDone;
      ShowProgress(run);
    }
  }
}

}  // namespace

std::string NameFromSource(const std::string& source) {
  fs::path p(source);
  std::string name = p.filename().string();
  if (name.empty()) name = p.parent_path().filename().string();
  for (const char* ext : {".gz", ".txt", ".mbox", ".mbx", ".eml"}) {
    std::string e(ext);
    if (name.size() > e.size() && EqualsIgnoreCase(std::string_view(name).substr(name.size() - e.size()), e)) {
      name.erase(name.size() - e.size());
    }
  }
  return name;
}

bool ChooseForumEncoding(const std::string& archive, int forum,
                         std::optional<ForumEncoding> wanted, ForumEncoding* chosen,
                         std::string* error) {
  const bool holdsMessages = FileExists(JoinPath(archive, ForumIndexFileName(forum))) ||
                             FileExists(JoinPath(archive, ForumDataFileName(forum)));
  if (!holdsMessages) {
    *chosen = wanted.value_or(ForumEncoding::kUtf8);
    return true;
  }
  *chosen = ReadForumEncoding(archive, forum);
  if (wanted && *wanted != *chosen) {
    *error = "forum " + std::to_string(forum) + " holds " + ForumEncodingName(*chosen) +
             " text: messages cannot be added to it as " + ForumEncodingName(*wanted);
    return false;
  }
  return true;
}

ImportReport RunImport(const ImportOptions& options, CharsetConverter& converter,
                       ImportHost* host) {
  Run run(options, converter, host);
  std::string error;
  if (!ChooseForumEncoding(options.archive, options.forum, options.encoding,
                           &run.report.encoding, &error)) {
    run.report.fatal = error;
    return run.report;
  }
  const ForumEncoding recorded = ReadForumEncoding(options.archive, options.forum);
  run.encodingToWrite = recorded != run.report.encoding;
  run.decoder.SetEncoding(run.report.encoding);
  // The search index as it was before anything is appended: if it was current then, only the
  // rows this run adds (and its unfinished segment) need reading afterwards.
  std::unique_ptr<TrigramIndex> indexBefore = TrigramIndex::Open(options.archive, options.forum);
  if (!run.forum.Open(options.archive, options.forum, &error)) {
    run.report.fatal = error;
    return run.report;
  }
  run.report.cutIncompleteIndexLine = run.forum.cutIncompleteLine();
  if (!options.name.empty()) {
    std::string name;
    AppendUndeclaredText(options.name, run.report.encoding, name);
    run.forumName = run.report.forumName = name;
    run.nameToWrite = true;
  } else {
    auto names = ReadForumNames(options.archive);
    auto it = names.find(options.forum);
    if (it != names.end() && !it->second.empty()) {
      // A name left from a forum of the other encoding is written again in this one.
      std::string name = it->second;
      if (run.encodingToWrite) {
        name.clear();
        if (recorded == ForumEncoding::kUtf8) AppendUtf8Text(it->second, run.report.encoding, name);
        else AppendBytesAsText(it->second, run.report.encoding, name);
        run.nameToWrite = true;
      }
      run.forumName = run.report.forumName = name;
    }
  }
  ReadSources(run, PlanSources(options.sources));
  if (!run.forum.Close(&error) && run.report.fatal.empty()) run.report.fatal = error;
  run.report.bytesRead = run.progress.bytes;
  // A run that added nothing leaves the index alone. One that was cancelled stops at once: its
  // index is left stale (searches scan the forum until it is built again).
  if (run.report.imported == 0 && !run.report.cutIncompleteIndexLine) {
    run.report.searchIndex = TrigramBuild::kCurrent;
  } else if (Cancelled(run)) {
    run.report.searchIndex = TrigramBuild::kCancelled;
  } else {
    // The index follows what the forum holds, also after a run the forum's files stopped.
    run.progress.indexing = true;
    ShowProgress(run);
    TrigramBuildOptions indexOptions;
    indexOptions.progress = [&run](int64_t, int64_t) { return !Cancelled(run); };
    run.report.searchIndex =
        UpdateTrigramIndex(options.archive, options.forum, std::move(indexBefore), indexOptions);
  }
  return run.report;
}

std::string ProposedForumName(const std::vector<std::string>& sources,
                              CharsetConverter& converter, ForumEncoding encoding) {
  ImportOptions options;
  Run run(options, converter, nullptr);
  run.decoder.SetEncoding(encoding);
  run.proposeOnly = true;
  ReadSources(run, PlanSources(sources));
  return run.proposed;
}

}  // namespace sorvane::mail
