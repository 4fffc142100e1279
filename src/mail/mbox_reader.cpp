// The streaming mbox splitter.
#include "mail/mbox_reader.h"

#include <algorithm>
#include <cstring>

#include "mail/mail_date.h"
#include "mail/mail_header.h"

namespace sorvane::mail {

namespace {

constexpr size_t kMaxLine = 1 << 20;  // longer lines are passed on in pieces
constexpr size_t kReadSize = 1 << 20;
constexpr size_t kFirstBuffer = 1 << 16;  // grows up to kMaxLine + kReadSize as lines need

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsBlankLine(std::string_view line) { return WithoutLineEnd(line).empty(); }

// ">From ", ">>From ": mboxrd quoting, one ">" too many.
bool IsQuotedFrom(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == '>') ++i;
  return i > 0 && line.compare(i, 5, "From ") == 0;
}

}  // namespace

bool IsFromLine(std::string_view line) {
  if (line.compare(0, 5, "From ") != 0) return false;
  UtcTime t;
  return ParseFromLineDate(WithoutLineEnd(line), &t);
}

MboxReader::MboxReader(ByteSource& source, size_t maxMessageBytes)
    : source_(source), limit_(maxMessageBytes), buffer_(kFirstBuffer) {}

bool MboxReader::NextLine(std::string_view* line, bool* continued) {
  while (true) {
    const char* base = buffer_.data();
    const void* lf = begin_ < end_ ? std::memchr(base + begin_, '\n', end_ - begin_) : nullptr;
    if (lf || (eof_ && begin_ < end_) || end_ - begin_ >= kMaxLine) {
      size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) + 1
                       : (eof_ ? end_ : begin_ + kMaxLine);
      *line = std::string_view(base + begin_, stop - begin_);
      *continued = midLine_;
      midLine_ = !lf;
      consumed_ += stop - begin_;
      begin_ = stop;
      return true;
    }
    if (eof_) return false;
    if (begin_ > 0) {
      std::memmove(buffer_.data(), base + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(std::min(buffer_.size() * 2, kMaxLine + kReadSize));
    size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) eof_ = true;
    end_ += got;
  }
}

bool MboxReader::Next(RawMessage& m) {
  m.bytes.clear();
  m.fromLine.clear();
  m.size = 0;
  m.cut = false;
  std::string_view line;
  bool continued = false;
  if (!started_) {
    started_ = true;
    // The first line decides: a separator, a header line (a single message), or stray data
    // to pass over up to the first separator.
    while (NextLine(&line, &continued)) {
      if (!continued && IsFromLine(line)) {
        pendingFrom_.assign(WithoutLineEnd(line));
        pendingOffset_ = consumed_ - line.size();
        havePending_ = true;
        break;
      }
      if (consumed_ == line.size() && LooksLikeHeaderLine(line)) {
        singleMessage_ = true;
        m.offset = 0;
        m.bytes.assign(line);
        m.size = line.size();
        while (NextLine(&line, &continued)) {
          m.size += line.size();
          if (m.bytes.size() + line.size() <= limit_) m.bytes.append(line);
          else m.cut = true;
        }
        return true;
      }
      stray_ += line.size();
    }
  }
  if (!havePending_) return false;
  m.fromLine = pendingFrom_;
  m.offset = pendingOffset_;
  m.size = 0;
  havePending_ = false;
  size_t lastLineStart = std::string::npos;  // of the last kept line: the blank before a separator
  bool lastBlank = false;
  while (NextLine(&line, &continued)) {
    if (!continued && line.size() >= 5 && line[0] == 'F' && IsFromLine(line)) {
      pendingFrom_.assign(WithoutLineEnd(line));
      pendingOffset_ = consumed_ - line.size();
      havePending_ = true;
      break;
    }
    m.size += line.size();
    if (!continued && line[0] == '>' && IsQuotedFrom(line)) line.remove_prefix(1);
    if (m.bytes.size() + line.size() > limit_) {
      m.cut = true;
      continue;
    }
    lastLineStart = m.bytes.size();
    lastBlank = !continued && IsBlankLine(line);
    m.bytes.append(line);
  }
  if (lastBlank && !m.cut) m.bytes.resize(lastLineStart);
  return true;
}

}  // namespace sorvane::mail
