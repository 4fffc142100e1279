// The forum's files and their side files of message keys and references.
#include "mail/forum_appender.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "base/decimal_text.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "archive/message_refs.h"

namespace sorvane::mail {

namespace {

// Each batch costs two flushes to the disk: batches of some megabytes keep that small.
constexpr int kBatchMessages = 512;
// Whichever limit Append reaches first, 512 messages or 4 MiB of message text, writes the batch.
constexpr size_t kBatchBytes = 4 << 20;

// Cuts a file after its last LF; true when something was cut.
bool CutAfterLastLineEnd(const std::string& path, const std::string& bytes, std::string* error) {
  // Keeps everything up to and including the last LF: "ab\ncd" keeps 3 of its 5 bytes. A file with
  // no LF is cut to empty; a file that ends in LF, or is empty, is left alone and false is
  // returned.
  size_t keep = bytes.rfind('\n');
  keep = keep == std::string::npos ? 0 : keep + 1;
  if (keep == bytes.size()) return false;
  File f = File::OpenForAppending(path);
  if (!f.IsOpen() || !f.Truncate(static_cast<int64_t>(keep))) {
    *error = "cannot cut the incomplete last line of " + path;
  }
  // True whenever a cut was tried, even if it failed; the caller tells failure by error being set.
  return true;
}

bool ReadIfThere(const std::string& path, std::string* bytes, std::string* error) {
  bytes->clear();
  // A missing file reads as empty, and that is not an error.
  if (!FileExists(path)) return true;
  if (ReadWholeFile(path, bytes)) return true;
  *error = "cannot read " + path;
  return false;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // TAB, LF, CR, FF: one line
  }
  return text;
}

}  // namespace

std::string ForumIdsFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".IDS"; }

// A Message-ID, when present, is the key as it stands. Otherwise the key is "hash:", then 16 hex
// digits of FNV-1a, 8 of CRC-32, "-" and the decimal length, which fits the 64-byte buffer.
std::string MessageKey(const DecodedMessage& m, std::string_view raw) {
  if (!m.messageId.empty()) return m.messageId;
  // FNV-1a and zlib's CRC-32 together with the length: 128 bits, no collision in practice.
  uint64_t fnv = 1469598103934665603ull;
  for (unsigned char c : raw) fnv = (fnv ^ c) * 1099511628211ull;
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t pos = 0;
  while (pos < raw.size()) {
    // crc32 takes a uInt length, so long input is fed in pieces of at most 2^30 bytes.
    uInt piece = static_cast<uInt>(std::min<size_t>(raw.size() - pos, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(raw.data() + pos), piece);
    pos += piece;
  }
  char text[64];
  std::snprintf(text, sizeof text, "hash:%016llx%08lx-%zu", static_cast<unsigned long long>(fnv),
                static_cast<unsigned long>(crc), raw.size());
  return text;
}

std::string MessageText(std::string_view forumName, int64_t number, const DecodedMessage& m,
                        const std::string& date) {
  // Control characters in the name and the address become blanks, so the From line stays a single
  // line.
  std::string from = OneLine(m.authorName);
  // "Doe, Jane" is written in quotes: the first comma of the line still ends the name.
  if (from.find(',') != std::string::npos) from = '"' + from + '"';
  // Name and address are joined with ", "; with no name, the address stands alone.
  if (!m.address.empty()) from += (from.empty() ? "" : ", ") + OneLine(m.address);
  std::string text;
  text.reserve(m.body.size() + 256);
  // The header lines, a blank line, then the body unchanged; Append takes the size of this whole
  // text as the index length.
  text += FormatHeaderLine("Forum:", OneLine(std::string(forumName))) + '\n';
  text += FormatHeaderLine("Msg-No:", PlainNumber(number)) + '\n';
  text += FormatHeaderLine("Subject:", OneLine(m.subject)) + '\n';
  text += FormatHeaderLine("From:", from) + '\n';
  text += FormatHeaderLine("Date:", date) + '\n';
  text += '\n';
  text += m.body;
  return text;
}

bool ForumAppender::Open(const std::string& folder, int forum, std::string* error) {
  const std::string idxPath = JoinPath(folder, ForumIndexFileName(forum));
  const std::string datPath = JoinPath(folder, ForumDataFileName(forum));
  const std::string idsPath = JoinPath(folder, ForumIdsFileName(forum));
  const std::string refPath = JoinPath(folder, ForumRefsFileName(forum));
  std::string index, ids, refs;
  // A read failure stops before anything is cut, and error names the file.
  if (!ReadIfThere(idxPath, &index, error) || !ReadIfThere(idsPath, &ids, error) ||
      !ReadIfThere(refPath, &refs, error)) {
    return false;
  }
  // Failure of the cuts below shows only in error, so error must start empty.
  error->clear();
  // cutLine_ records whether the index lost an incomplete last line; the other two cuts are not
  // recorded.
  cutLine_ = CutAfterLastLineEnd(idxPath, index, error);
  if (!error->empty()) return false;
  CutAfterLastLineEnd(idsPath, ids, error);
  if (!error->empty()) return false;
  // The next line must start a line of its own; the lines themselves count only for numbers
  // the index holds, which the program checks when it reads them.
  CutAfterLastLineEnd(refPath, refs, error);
  if (!error->empty()) return false;

  // Dropping the partial tail and the final LF leaves the last complete line at the end of index.
  size_t end = index.rfind('\n');
  index.resize(end == std::string::npos ? 0 : end);  // complete lines only, last LF dropped
  if (!index.empty()) {
    std::string_view last = index;
    size_t lf = last.rfind('\n');
    if (lf != std::string_view::npos) last.remove_prefix(lf + 1);
    const int64_t lastNumber = ParseIndexLine(last).number;
    // The next number follows that of the last index line; at INT64_MAX it stays put instead of
    // overflowing.
    nextNumber_ = lastNumber < INT64_MAX ? lastNumber + 1 : lastNumber;
  }
  // Only keys for numbers the index holds are claimed, and a later line for the same number
  // replaces an earlier one. Keys written without their index line, since key lines go to disk
  // first, are therefore ignored.
  std::unordered_map<int64_t, std::string> byNumber;
  size_t start = 0;
  while (start < ids.size()) {
    size_t lf = ids.find('\n', start);
    if (lf == std::string::npos) break;
    std::string_view line(ids.data() + start, lf - start);
    start = lf + 1;
    size_t tab = line.find('\t');
    // Lines without a tab, or with nothing before it, are skipped.
    if (tab == std::string_view::npos || tab == 0) continue;
    int64_t n = static_cast<int64_t>(LenientDecimal(line.substr(0, tab)));
    if (n >= 0 && n < nextNumber_) byNumber[n] = std::string(line.substr(tab + 1));
  }
  for (auto& [n, key] : byNumber) keys_.insert(std::move(key));
  idsPath_ = idsPath;
  refPath_ = refPath;
  datPath_ = datPath;
  idxPath_ = idxPath;
  return true;
}

bool ForumAppender::StartWriting(std::string* error) {
  // The files are opened only on the first Append, so a forum that is opened and closed without
  // messages is left untouched.
  ids_ = File::OpenForAppending(idsPath_);
  ref_ = File::OpenForAppending(refPath_);
  dat_ = File::OpenForAppending(datPath_);
  idx_ = File::OpenForAppending(idxPath_);
  for (auto [file, path] : {std::pair<File*, const std::string*>{&ids_, &idsPath_},
                            {&ref_, &refPath_}, {&dat_, &datPath_}, {&idx_, &idxPath_}}) {
    if (!file->IsOpen()) {
      *error = "cannot open " + *path + " for appending";
      return false;
    }
  }
  // Offsets of new messages continue from the data file's present size.
  dataSize_ = dat_.Size();
  if (dataSize_ < 0) {
    *error = "cannot read the size of " + datPath_;
    return false;
  }
  writing_ = true;
  return true;
}

bool ForumAppender::Append(const std::string& key, std::string_view forumName,
                           const DecodedMessage& m, const std::string& date,
                           std::string* error) {
  // Once a write has failed, every later Append fails and nothing more is queued.
  if (broken_) {
    *error = "the forum could not be written";
    return false;
  }
  if (!writing_ && !StartWriting(error)) {
    broken_ = true;
    return false;
  }
  const int64_t number = nextNumber_;
  const std::string text = MessageText(forumName, number, m, date);
  const std::string subject = OneLine(m.subject);
  const std::string author = OneLine(AuthorOf(m));
  IndexEntry entry;
  entry.subject = subject;
  entry.author = author;
  entry.date = date;
  entry.number = number;
  // Offsets are stored one above the byte position: in an empty data file the first message gets
  // offset 1, and the next gets 1 plus the first message's length.
  entry.offset = dataSize_ + 1;
  entry.length = static_cast<int64_t>(text.size());
  pendingIds_ += PlainNumber(number) + '\t' + key + '\n';
  pendingRefs_ += FormatRefsLine(number, m.messageId, m.inReplyTo, m.references) + '\n';
  pendingDat_ += text;
  pendingIdx_ += FormatIndexLine(entry) + '\n';
  dataSize_ += entry.length;
  ++nextNumber_;
  // keys_ gains the key at once, before the batch reaches the disk.
  keys_.insert(key);
  // dataSize_ and nextNumber_ were already advanced, so offsets and numbers stay correct while
  // text waits in the batch.
  if (++pendingCount_ >= kBatchMessages || pendingDat_.size() >= kBatchBytes) {
    return WriteBatch(false, error);
  }
  return true;
}

bool ForumAppender::Commit(std::string* error) { return WriteBatch(true, error); }

bool ForumAppender::Close(std::string* error) {
  // The files are closed even when the last batch fails; the result is that of the commit.
  const bool written = Commit(error);
  ids_.Close();
  ref_.Close();
  dat_.Close();
  idx_.Close();
  return written;
}

bool ForumAppender::WriteBatch(bool last, std::string* error) {
  if (broken_) return false;
  // With nothing pending, an intermediate call does nothing. A last call flushes the index, and
  // counts as done when the index was never opened.
  if (pendingCount_ == 0) return !last || idx_.Flush() || !idx_.IsOpen();
  // The claims and texts are on the disk before the index line that makes them count.
  const char* failed = nullptr;
  if (!ids_.WriteAll(pendingIds_)) failed = "message key file";
  else if (!ref_.WriteAll(pendingRefs_)) failed = "message reference file";
  else if (!dat_.WriteAll(pendingDat_)) failed = "data file";
  else if (!ids_.Flush() || !ref_.Flush() || !dat_.Flush()) {
    failed = "message key, reference and data files to the disk";
  }
  else if (!idx_.WriteAll(pendingIdx_) || (last && !idx_.Flush())) failed = "index file";
  // Pending text is dropped on failure too, and broken_ keeps any later batch from writing.
  pendingIds_.clear();
  pendingRefs_.clear();
  pendingDat_.clear();
  pendingIdx_.clear();
  pendingCount_ = 0;
  if (failed) {
    broken_ = true;
    if (error) *error = std::string("cannot write the ") + failed;
    return false;
  }
  return true;
}

}  // namespace sorvane::mail
