// The forum's files and their side file of message keys.
#include "mail/forum_appender.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "archive/decimal_text.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "archive/message_header.h"

namespace sorvane::mail {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string* bytes, std::string* error) {
  bytes->clear();
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path.string();
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

// Cuts a file after its last LF; true when something was cut.
bool CutAfterLastLineEnd(const fs::path& path, const std::string& bytes, std::string* error) {
  size_t keep = bytes.rfind('\n');
  keep = keep == std::string::npos ? 0 : keep + 1;
  if (keep == bytes.size()) return false;
  std::error_code ec;
  fs::resize_file(path, keep, ec);
  if (ec) *error = "cannot cut the incomplete last line of " + path.string();
  return !ec;
}

std::FILE* OpenAppend(const fs::path& path, std::string* error) {
  std::FILE* f = std::fopen(path.string().c_str(), "ab");
  if (!f) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
  return f;
}

bool WriteFlushed(std::FILE* f, std::string_view bytes, const char* what, std::string* error) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0) {
    *error = std::string("cannot write the ") + what + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // TAB, LF, CR, FF: one line
  }
  return text;
}

}  // namespace

std::string ForumIdsFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".IDS"; }

std::string MessageKey(const DecodedMessage& m, std::string_view raw) {
  if (!m.messageId.empty()) return m.messageId;
  // FNV-1a and zlib's CRC-32 together with the length: 128 bits, no collision in practice.
  uint64_t fnv = 1469598103934665603ull;
  for (unsigned char c : raw) fnv = (fnv ^ c) * 1099511628211ull;
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t pos = 0;
  while (pos < raw.size()) {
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
  std::string from = OneLine(m.authorName);
  if (!m.address.empty()) from += (from.empty() ? "" : ", ") + OneLine(m.address);
  std::string text;
  text.reserve(m.body.size() + 256);
  text += FormatHeaderLine("Forum:", OneLine(std::string(forumName))) + '\n';
  text += FormatHeaderLine("Msg-No:", PlainNumber(number)) + '\n';
  text += FormatHeaderLine("Subject:", OneLine(m.subject)) + '\n';
  text += FormatHeaderLine("From:", from) + '\n';
  text += FormatHeaderLine("Date:", date) + '\n';
  text += '\n';
  text += m.body;
  return text;
}

ForumAppender::~ForumAppender() {
  for (std::FILE* f : {ids_, dat_, idx_}) {
    if (f) std::fclose(f);
  }
}

bool ForumAppender::Open(const std::string& folder, int forum, std::string* error) {
  const fs::path dir(folder);
  const fs::path idxPath = dir / ForumIndexFileName(forum);
  const fs::path datPath = dir / ForumDataFileName(forum);
  const fs::path idsPath = dir / ForumIdsFileName(forum);
  std::string index, ids;
  if (!ReadFile(idxPath, &index, error) || !ReadFile(idsPath, &ids, error)) return false;
  error->clear();
  cutLine_ = CutAfterLastLineEnd(idxPath, index, error);
  if (!error->empty()) return false;
  CutAfterLastLineEnd(idsPath, ids, error);
  if (!error->empty()) return false;

  size_t end = index.rfind('\n');
  index.resize(end == std::string::npos ? 0 : end);  // complete lines only, last LF dropped
  if (!index.empty()) {
    std::string_view last = index;
    size_t lf = last.rfind('\n');
    if (lf != std::string_view::npos) last.remove_prefix(lf + 1);
    nextNumber_ = static_cast<int64_t>(LenientDecimal(TabField(last, kFieldNumber))) + 1;
  }
  std::unordered_map<int64_t, std::string> byNumber;
  size_t start = 0;
  while (start < ids.size()) {
    size_t lf = ids.find('\n', start);
    if (lf == std::string::npos) break;
    std::string_view line(ids.data() + start, lf - start);
    start = lf + 1;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    int64_t n = static_cast<int64_t>(LenientDecimal(line.substr(0, tab)));
    if (n >= 0 && n < nextNumber_) byNumber[n] = std::string(line.substr(tab + 1));
  }
  for (auto& [n, key] : byNumber) keys_.insert(std::move(key));

  if (!(ids_ = OpenAppend(idsPath, error)) || !(dat_ = OpenAppend(datPath, error)) ||
      !(idx_ = OpenAppend(idxPath, error))) {
    return false;
  }
  std::error_code ec;
  dataSize_ = static_cast<int64_t>(fs::file_size(datPath, ec));
  if (ec) {
    *error = "cannot read the size of " + datPath.string();
    return false;
  }
  return true;
}

bool ForumAppender::Append(const std::string& key, std::string_view forumName,
                           const DecodedMessage& m, const std::string& date,
                           std::string* error) {
  const int64_t number = nextNumber_;
  const std::string text = MessageText(forumName, number, m, date);
  IndexEntry entry;
  entry.subject = OneLine(m.subject);
  entry.author = OneLine(AuthorOf(m));
  entry.date = date;
  entry.number = number;
  entry.offset = dataSize_ + 1;
  entry.length = static_cast<int64_t>(text.size());
  if (!WriteFlushed(ids_, PlainNumber(number) + '\t' + key + '\n', "message key file", error) ||
      !WriteFlushed(dat_, text, "data file", error) ||
      !WriteFlushed(idx_, FormatIndexLine(entry) + '\n', "index file", error)) {
    return false;
  }
  dataSize_ += entry.length;
  ++nextNumber_;
  keys_.insert(key);
  return true;
}

}  // namespace sorvane::mail
