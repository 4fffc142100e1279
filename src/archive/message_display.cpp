// The text of a message as the viewer shows it.
#include "archive/message_display.h"

#include <cstring>

namespace sorvane {

const char kReplySeparator[] =
    "'############################ REPLY ############################";

std::string MessageDisplayText(std::string_view message) {
  static_assert(sizeof kReplySeparator - 1 == 64, "the separator is 64 characters");
  const size_t markerLength = std::strlen(kFollowUpMarker);
  std::string text;
  text.reserve(message.size() + message.size() / 16 + 2);
  for (size_t i = 0; i < message.size();) {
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
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  return text;
}

}  // namespace sorvane
