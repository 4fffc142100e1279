// Message text for the viewer and the favourite header read from it: any bytes give a display
// text with CR LF line ends only, and a header whose fields are single lines.
#include <string>
#include <string_view>

#include "archive/message_display.h"
#include "archive/message_header.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sorvane::fuzz::Check;
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  const std::string text = sorvane::MessageDisplayText(message);
  Check(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0, "ends in CR LF");
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r', "every LF follows a CR");
  const sorvane::MessageHeader header = sorvane::ReadMessageHeader(message);
  for (const std::string* field : {&header.subject, &header.author, &header.date})
    Check(field->find('\n') == std::string::npos, "a header field is one line");
  return 0;
}
