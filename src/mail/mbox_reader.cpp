// The streaming mbox splitter.
#include "mail/mbox_reader.h"

#include <algorithm>
#include <cstring>

#include "mail/mail_date.h"
#include "mail/mail_header.h"

namespace sorvane::mail {

namespace {

// A line with no LF within this many bytes is handed out as a piece of exactly this size, so the
// buffer never has to hold a whole long line.
constexpr size_t kMaxLine = 1 << 20;  // longer lines are passed on in pieces
constexpr size_t kReadSize = 1 << 20;
constexpr size_t kFirstBuffer = 1 << 16;  // grows up to kMaxLine + kReadSize as lines need

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsBlankLine(std::string_view line) { return WithoutLineEnd(line).empty(); }

// A line shorter than five bytes compares unequal, so "From" alone or an empty view is no start.
bool IsFromStart(std::string_view line) { return line.compare(0, 5, "From ") == 0; }

// ">From ", ">>From ": mboxrd quoting, one ">" too many.
bool IsQuotedFrom(std::string_view line) {
  // Counts the leading '>' so that ">From " and ">>From " match but a bare "From " does not.
  size_t i = 0;
  while (i < line.size() && line[i] == '>') ++i;
  return i > 0 && line.compare(i, 5, "From ") == 0;
}

}  // namespace

bool IsFromLine(std::string_view line) {
  if (!IsFromStart(line)) return false;
  UtcTime t;
  return ParseFromLineDate(WithoutLineEnd(line), &t);
}

MboxReader::MboxReader(ByteSource& source, size_t maxMessageBytes)
    : source_(source), limit_(maxMessageBytes), buffer_(kFirstBuffer) {}

// The returned view points into buffer_ and holds only until the next call, which may move or grow
// the buffer; callers that need a line longer copy it.
bool MboxReader::NextLine(std::string_view* line, bool* continued) {
  while (true) {
    const char* base = buffer_.data();
    const void* lf = begin_ < end_ ? std::memchr(base + begin_, '\n', end_ - begin_) : nullptr;
    // A line is ready at an LF, at the end of input with bytes left, or once kMaxLine bytes
    // without an LF are buffered.
    if (lf || (eof_ && begin_ < end_) || end_ - begin_ >= kMaxLine) {
      size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) + 1
                       : (eof_ ? end_ : begin_ + kMaxLine);
      *line = std::string_view(base + begin_, stop - begin_);
      *continued = midLine_;
      // A piece without its LF makes the next piece continued; at the end of input there is no
      // next piece.
      midLine_ = !lf;
      consumed_ += stop - begin_;
      begin_ = stop;
      return true;
    }
    if (eof_) return false;
    // Moving the rest to the front gives the next Read as much room as possible.
    if (begin_ > 0) {
      std::memmove(buffer_.data(), base + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    // Grows only when the buffer is full: 64 KiB doubles to 128 KiB and so on, stopping at 2 MiB.
    if (end_ == buffer_.size()) buffer_.resize(std::min(buffer_.size() * 2, kMaxLine + kReadSize));
    size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    // A read of zero bytes ends the input for good.
    if (got == 0) eof_ = true;
    end_ += got;
  }
}

bool MboxReader::ReadLine(std::string_view* line, bool* continued, uint64_t* start) {
  if (haveUnread_) {
    haveUnread_ = false;
    *line = unread_;
    *continued = unreadContinued_;
    *start = unreadStart_;
    return true;
  }
  if (!NextLine(line, continued)) return false;
  *start = consumed_ - line->size();
  return true;
}

void MboxReader::Unread(std::string_view line, bool continued, uint64_t start) {
  // Kept as a copy because the line's view dies with the next NextLine; only one line can wait
  // here.
  unread_.assign(line);
  unreadContinued_ = continued;
  unreadStart_ = start;
  haveUnread_ = true;
}

bool MboxReader::HeaderLineFollows() {
  std::string_view next;
  bool continued = false;
  uint64_t start = 0;
  if (!ReadLine(&next, &continued, &start)) return false;
  // A continued piece is the middle of a long line, never a header line.
  const bool header = !continued && LooksLikeHeaderLine(next);
  Unread(next, continued, start);
  return header;
}

bool MboxReader::Separates(std::string_view* line, uint64_t start, bool atStart, bool afterBlank,
                           std::string* held) {
  // At the start of the input any "From " line separates; elsewhere only one with a date does, or
  // the lookahead below.
  bool separator = atStart || IsFromLine(*line);
  if (!separator && afterBlank) {
    // HeaderLineFollows reads ahead and may move the buffer, so the line is copied first and *line
    // is pointed at the copy.
    held->assign(*line);
    separator = HeaderLineFollows();
    *line = *held;
  }
  if (separator) {
    // The separator is not part of the message it ends; the next call to Next starts from it.
    pendingFrom_.assign(WithoutLineEnd(*line));
    pendingOffset_ = start;
    havePending_ = true;
  }
  return separator;
}

bool MboxReader::Next(RawMessage& m) {
  m.bytes.clear();
  m.fromLine.clear();
  m.size = 0;
  m.cut = false;
  std::string_view line;
  bool continued = false;
  uint64_t start = 0;
  std::string held;  // a "From " line kept while the line after it is looked at
  if (!started_) {
    started_ = true;
    // The first line decides: a separator, a header line (a single message), or stray data
    // to pass over up to the first separator.
    bool atStart = true;  // nothing but a byte order mark and blank lines so far
    bool afterBlank = false;
    while (ReadLine(&line, &continued, &start)) {
      // A byte order mark counts only at offset 0; the message then starts after it.
      if (start == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") {
        line.remove_prefix(3);
        start = 3;
      }
      const bool blank = !continued && IsBlankLine(line);
      // Leading blank lines are neither stray data nor a message.
      if (atStart && blank) continue;
      if (!continued && IsFromStart(line) && Separates(&line, start, atStart, afterBlank, &held)) {
        break;
      }
      // A header line first means the whole input is one message: no separators are looked for,
      // and fromLine stays "".
      if (atStart && !continued && LooksLikeHeaderLine(line)) {
        singleMessage_ = true;
        m.offset = start;
        m.bytes.assign(line);
        m.size = line.size();
        while (ReadLine(&line, &continued, &start)) {
          m.size += line.size();
          // size counts every byte of the input; bytes stops growing at the limit and cut records
          // it.
          if (m.bytes.size() + line.size() <= limit_) m.bytes.append(line);
          else m.cut = true;
        }
        return true;
      }
      atStart = false;
      afterBlank = blank;
      // Lines before the first separator belong to no message and are only counted.
      stray_ += line.size();
    }
  }
  // Also ends a single-message input on the second call, since nothing is ever pending there.
  if (!havePending_) return false;
  m.fromLine = pendingFrom_;
  m.offset = pendingOffset_;
  m.size = 0;
  havePending_ = false;
  size_t lastLineStart = std::string::npos;  // of the last kept line: the blank before a separator
  bool lastBlank = false;
  bool afterBlank = false;
  while (ReadLine(&line, &continued, &start)) {
    // The checks on length and 'F' come before IsFromStart because this runs for every line of a
    // message.
    if (!continued && line.size() >= 5 && line[0] == 'F' && IsFromStart(line) &&
        Separates(&line, start, false, afterBlank, &held)) {
      break;
    }
    // size is taken before unquoting, so it stays the line's length in the input.
    m.size += line.size();
    afterBlank = !continued && IsBlankLine(line);
    // Lines from NextLine are never empty, so line[0] exists; one '>' goes, and ">>From " becomes
    // ">From ".
    if (!continued && line[0] == '>' && IsQuotedFrom(line)) line.remove_prefix(1);
    // A line that would pass the limit is left out whole; size still counts it.
    if (m.bytes.size() + line.size() > limit_) {
      m.cut = true;
      continue;
    }
    lastLineStart = m.bytes.size();
    lastBlank = afterBlank;
    m.bytes.append(line);
  }
  // The blank line before a separator or the end of input is no part of the message: "body\n\nFrom
  // ..." keeps "body\n". Not done when cut, since lastLineStart may not be the last line.
  if (lastBlank && !m.cut) m.bytes.resize(lastLineStart);
  return true;
}

}  // namespace sorvane::mail
