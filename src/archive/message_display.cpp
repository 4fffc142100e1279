// The text of a message as the viewer shows it.
#include "archive/message_display.h"

#include <cstring>

#include "base/file.h"

namespace sorvane {

const char kReplySeparator[] =
    "'############################ REPLY ############################";

// A marker grows the text by 54 bytes, since the separator is 64 characters and the marker 10, and
// each LF grows it by one. The extra reserve of size/16 + 2 is only a first allowance, and the
// string grows past it when needed.
std::string MessageDisplayText(std::string_view message) {
  static_assert(sizeof kReplySeparator - 1 == 64, "the separator is 64 characters");
  const size_t markerLength = std::strlen(kFollowUpMarker);
  std::string text;
  text.reserve(message.size() + message.size() / 16 + 2);
  for (size_t i = 0; i < message.size();) {
    // compare clamps the length at the end of the message, so a partial marker in the last bytes
    // compares unequal and is copied as it stands.
    if (message.compare(i, markerLength, kFollowUpMarker) == 0) {
      text += kReplySeparator;
      i += markerLength;
    } else if (message[i] == '\n') {
      text += "\r\n";
      ++i;
    } else {
      text += message[i++];
    }
  }
  // A message ending in LF already ends in CR LF here. An empty message becomes a lone CR LF, and
  // "a\nb" becomes "a\r\nb\r\n".
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  return text;
}

MessageForDisplay ReadMessageForDisplay(const std::string& dataPath,
                                        const std::string& dataFileName, int64_t offset,
                                        int64_t length) {
  MessageForDisplay shown;
  auto explain = [&](const std::string& why) {
    shown.status = MessageForDisplay::Status::Unreadable;
    shown.text = "This message cannot be read: " + why + "\r\n";
    return shown;
  };
  File file = File::OpenForReading(dataPath);
  if (!file.IsOpen()) {
    // Only an absent file counts as a missing forum. A file that exists but won't open gets an
    // explanation.
    if (!FileExists(dataPath)) {
      shown.status = MessageForDisplay::Status::ForumMissing;
      return shown;
    }
    return explain(dataFileName + " could not be opened.");
  }
  if (offset < 1) return explain("its index line gives no valid offset.");
  if (length < 0) return explain("its index line gives no valid length.");
  const int64_t size = file.Size();
  // A negative size skips this check, and so does a zero length: with size 100, offset 101 and
  // length 0 the read goes ahead.
  if (size >= 0 && offset > size && length > 0)
    return explain("the index points past the end of " + dataFileName + ".");
  shown.text = MessageDisplayText(file.ReadRange(offset, length));
  return shown;
}

}  // namespace sorvane
