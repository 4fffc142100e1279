// The text of a message as the viewer shows it.
#pragma once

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

}  // namespace sorvane
