// The text of a message as the viewer shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

// Marks a reply inside a stored message.
constexpr char kFollowUpMarker[] = "'FOLLOW-UP";

// An apostrophe, 28 "#", " REPLY ", 28 "#": the separator line shown where a reply starts.
extern const char kReplySeparator[];

// The stored message with every reply marker turned into the separator, every LF into CR LF,
// and a final CR LF when it does not end with one.
std::string MessageDisplayText(std::string_view message);

// A message read for the viewer.
struct MessageForDisplay {
  enum class Status {
    Shown,         // TEXT is the message's display text
    Unreadable,    // TEXT is a one-line explanation of why the message cannot be read
    ForumMissing,  // the forum's data file does not exist: TEXT is empty
  };
  Status status = Status::Shown;
  std::string text;
};

// Reads the message at 1-based OFFSET, LENGTH bytes long, from the data file at DATAPATH (its
// name, DATAFILENAME, is what an explanation calls it). Only the message's bytes are read. A
// range that reaches past the end gives the bytes that exist; an offset that is not a place in
// the file, a negative length, or a file that cannot be opened gives an explanation.
MessageForDisplay ReadMessageForDisplay(const std::string& dataPath,
                                        const std::string& dataFileName, int64_t offset,
                                        int64_t length);

}  // namespace sorvane
