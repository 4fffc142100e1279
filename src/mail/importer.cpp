// Running an import.
#include "mail/importer.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "archive/forum_names.h"
#include "mail/ascii_text.h"
#include "mail/byte_source.h"
#include "mail/forum_appender.h"
#include "mail/mail_message.h"
#include "mail/mbox_reader.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace fs = std::filesystem;

namespace {

struct Run {
  Run(const ImportOptions& o, CharsetConverter& c, ImportProgress* p)
      : options(o), decoder(c), progress(p) {}
  const ImportOptions& options;
  TextDecoder decoder;
  ImportProgress* progress;
  ImportReport report;
  ForumAppender forum;
  std::string forumName;  // "" until the first message chooses it
  std::string source;     // the source being read, as the user named it
  int64_t messagesSeen = 0;
  uint64_t bytesBefore = 0;  // input of finished sources
  bool stopped = false;
};

// Sets the forum's name and records it in Forums.ini before any text carries it.
void SetForumName(Run& run, const std::string& name) {
  run.forumName = name;
  run.report.forumName = name;
  auto names = ReadForumNames(run.options.archive);
  auto it = names.find(run.options.forum);
  if (it != names.end() && it->second == name) return;
  std::string error;
  if (!WriteForumName(run.options.archive, run.options.forum, name, &error)) {
    run.report.warnings.push_back({kForumNamesFile, error});
  }
}

std::string Where(const std::string& source, int64_t number, uint64_t offset, bool inMbox) {
  if (!inMbox) return source;
  return source + ", message " + std::to_string(number) + " (byte " + std::to_string(offset) + ")";
}

void Handle(Run& run, const RawMessage& raw, const std::string& source, int64_t number,
            bool inMbox) {
  ++run.messagesSeen;
  const std::string where = Where(source, number, raw.offset, inMbox);
  DecodedMessage m = DecodeMessage(raw.bytes, run.decoder);
  if (!m.isMail) {
    ++run.report.unreadable;
    run.report.skipped.push_back({where, "not a mail message (no header fields)"});
    return;
  }
  const std::string key = MessageKey(m, raw.bytes);
  if (run.forum.Contains(key)) {
    ++run.report.duplicates;
    return;
  }
  if (!m.hasDate && !raw.fromLine.empty()) {
    m.hasDate = ParseFromLineDate(raw.fromLine, &m.date);
  }
  if (!m.hasDate) m.problems.push_back("no readable date");
  if (raw.cut) {
    m.problems.push_back("larger than " + std::to_string(run.options.maxMessageBytes >> 20) +
                         " MB: imported in part");
  }
  if (run.forumName.empty()) {
    std::string name;
    if (!m.listId.empty()) name = m.listId;
    if (name.empty()) AppendUndeclaredAs1252(NameFromSource(run.source), name);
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
}

void ReadMbox(Run& run, const std::string& path) {
  std::string error;
  std::unique_ptr<ByteSource> source = OpenFileSource(path, &error);
  if (!source) {
    run.report.skipped.push_back({path, error});
    return;
  }
  MboxReader reader(*source, run.options.maxMessageBytes);
  RawMessage raw;
  int64_t number = 0;
  while (!run.stopped && reader.Next(raw)) {
    Handle(run, raw, path, ++number, true);
    if (run.progress) run.progress->Update(run.messagesSeen, run.bytesBefore + reader.position());
  }
  run.bytesBefore += reader.position();
  if (number > 0) ++run.report.sourcesRead;
  if (!source->error().empty()) {
    run.report.skipped.push_back(
        {path, source->error() + " after " + std::to_string(reader.position()) + " bytes"});
  }
  if (number == 0 && source->error().empty()) {
    run.report.skipped.push_back(
        {path, reader.strayBytes() > 0 ? "not an mbox file (no \"From \" line, no header)"
                                       : "empty file"});
  } else if (reader.strayBytes() > 0) {
    run.report.warnings.push_back(
        {path, std::to_string(reader.strayBytes()) + " bytes before the first message skipped"});
  }
}

// One message per file (Maildir, a folder of .eml files): a "From " line at its start is
// taken for its date.
void ReadSingleMessage(Run& run, const std::string& path) {
  std::string error;
  std::unique_ptr<ByteSource> source = OpenFileSource(path, &error);
  if (!source) {
    run.report.skipped.push_back({path, error});
    return;
  }
  RawMessage raw;
  std::string chunk(1 << 16, '\0');
  size_t got;
  while ((got = source->Read(chunk.data(), chunk.size())) > 0) {
    raw.size += got;
    size_t room = run.options.maxMessageBytes - std::min(run.options.maxMessageBytes, raw.bytes.size());
    raw.bytes.append(chunk.data(), std::min(got, room));
    if (got > room) raw.cut = true;
  }
  run.bytesBefore += raw.size;
  if (!source->error().empty()) {
    run.report.warnings.push_back({path, source->error()});
  }
  size_t lf = raw.bytes.find('\n');
  std::string_view first(raw.bytes.data(), lf == std::string::npos ? raw.bytes.size() : lf + 1);
  if (IsFromLine(first)) {
    raw.fromLine.assign(first.substr(0, first.find_last_not_of("\r\n") + 1));
    raw.bytes.erase(0, first.size());
  }
  if (raw.size == 0) {
    run.report.skipped.push_back({path, "empty file"});
    ++run.report.unreadable;
  } else {
    ++run.report.sourcesRead;
    Handle(run, raw, path, 1, false);
  }
  if (run.progress) run.progress->Update(run.messagesSeen, run.bytesBefore);
}

std::vector<std::string> FilesOf(const fs::path& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path().string());
  }
  return files;
}

void ReadFolder(Run& run, const std::string& path) {
  const fs::path dir(path);
  std::error_code ec;
  std::vector<std::string> files;
  if (fs::is_directory(dir / "cur", ec) || fs::is_directory(dir / "new", ec)) {
    // Maildir: cur and new together in file-name order, which begins with the delivery time.
    for (const char* sub : {"cur", "new"}) {
      std::vector<std::string> more = FilesOf(dir / sub);
      files.insert(files.end(), more.begin(), more.end());
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
      return fs::path(a).filename() < fs::path(b).filename();
    });
  } else {
    files = FilesOf(dir);
    std::sort(files.begin(), files.end());
  }
  if (files.empty()) run.report.skipped.push_back({path, "folder without message files"});
  for (const std::string& f : files) {
    if (run.stopped) break;
    ReadSingleMessage(run, f);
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

ImportReport RunImport(const ImportOptions& options, CharsetConverter& converter,
                       ImportProgress* progress) {
  Run run(options, converter, progress);
  // The search index as it was before anything is appended: if it was current then, only the
  // rows this run adds (and its unfinished segment) need reading afterwards.
  std::unique_ptr<TrigramIndex> indexBefore = TrigramIndex::Open(options.archive, options.forum);
  std::string error;
  if (!run.forum.Open(options.archive, options.forum, &error)) {
    run.report.fatal = error;
    return run.report;
  }
  run.report.cutIncompleteIndexLine = run.forum.cutIncompleteLine();
  if (!options.name.empty()) {
    std::string name;
    AppendUndeclaredAs1252(options.name, name);
    SetForumName(run, name);
  } else {
    auto names = ReadForumNames(options.archive);
    auto it = names.find(options.forum);
    if (it != names.end() && !it->second.empty()) run.forumName = run.report.forumName = it->second;
  }
  for (const std::string& source : options.sources) {
    if (run.stopped) break;
    run.source = source;
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
      ReadFolder(run, source);
    } else {
      ReadMbox(run, source);
    }
  }
  if (!run.forum.Close(&error) && run.report.fatal.empty()) run.report.fatal = error;
  run.report.bytesRead = run.bytesBefore;
  // Even a stopped run may have added messages: the index follows what the forum holds.
  run.report.searchIndex =
      UpdateTrigramIndex(options.archive, options.forum, std::move(indexBefore));
  return run.report;
}

}  // namespace sorvane::mail
