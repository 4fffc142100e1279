// Splitting an mbox stream into messages without holding more than one message: "From "
// separator lines (mboxo and mboxrd alike), ">From " unquoted, the blank line before each
// separator dropped. A file that starts (after a byte order mark and blank lines) with a
// header line instead is one single message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mail/byte_source.h"

namespace sorvane::mail {

struct RawMessage {
  std::string bytes;     // the message, line ends as in the file
  std::string fromLine;  // its "From " line without line end; "" when it had none
  uint64_t offset = 0;   // where it starts in the (inflated) input
  uint64_t size = 0;     // its bytes in the input, also those beyond the limit
  bool cut = false;      // larger than the limit: bytes holds its start only
};

// True for an mbox separator wherever it stands: "From ", a sender, and a date with a time
// and a year. A "From " line without such a date ("From -", "From user@host") separates
// messages too when it starts the file, or follows a blank line and a header line follows it.
bool IsFromLine(std::string_view line);

class MboxReader {
 public:
  MboxReader(ByteSource& source, size_t maxMessageBytes);

  // The next message; false at the end of the input.
  bool Next(RawMessage& message);

  // Input read so far, for progress.
  uint64_t position() const { return consumed_; }
  // Bytes before the first message that belonged to none (not mail; a byte order mark and
  // blank lines are not counted).
  uint64_t strayBytes() const { return stray_; }

 private:
  // The next line with its line end; a line longer than the buffer comes in pieces, all but
  // the first with *continued set. False at the end of the input.
  bool NextLine(std::string_view* line, bool* continued);
  // NextLine, or the line handed back by Unread first; *start is where the line starts.
  bool ReadLine(std::string_view* line, bool* continued, uint64_t* start);
  void Unread(std::string_view line, bool continued, uint64_t start);
  // Whether a header line comes next; the line is handed back either way.
  bool HeaderLineFollows();
  // Whether the "From " line *line separates messages here (see IsFromLine); it then waits
  // as the next message's. *line may come to point into *held, a copy kept while the line
  // after it is read.
  bool Separates(std::string_view* line, uint64_t start, bool atStart, bool afterBlank,
                 std::string* held);

  ByteSource& source_;
  size_t limit_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  bool midLine_ = false;
  uint64_t consumed_ = 0;
  uint64_t stray_ = 0;
  bool started_ = false;
  bool singleMessage_ = false;
  std::string pendingFrom_;  // a separator already read: it starts the next message
  uint64_t pendingOffset_ = 0;
  bool havePending_ = false;
  std::string unread_;  // a line read ahead, handed back
  bool haveUnread_ = false, unreadContinued_ = false;
  uint64_t unreadStart_ = 0;
};

}  // namespace sorvane::mail
