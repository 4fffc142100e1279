// Whole-message decoding: any bytes decode without a crash, to clean Windows-1252 text,
// the same way every time. HTML conversion and date parsing get the raw input too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz_checks.h"
#include "mail/html_text.h"
#include "mail/mail_date.h"
#include "mail/mail_message.h"

using namespace sorvane::mail;
using sorvane::fuzz::Check;
using sorvane::fuzz::IsCleanWindows1252;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both are built once per process and shared by every input; the decoder refers to *converter,
  // so the converter is declared first and outlives it.
  static std::unique_ptr<CharsetConverter> converter = MakeSystemCharsetConverter();
  static TextDecoder decoder(*converter);
  std::string_view input(reinterpret_cast<const char*>(data), size);

  DecodedMessage m = DecodeMessage(input, decoder);
  Check(IsCleanWindows1252(m.body), "body is clean Windows-1252");
  // With oneLine set, TAB, LF and FF are rejected too.
  Check(IsCleanWindows1252(m.subject, true), "subject is one clean line");
  Check(IsCleanWindows1252(m.authorName, true), "author is one clean line");
  Check(IsCleanWindows1252(m.address, true), "address is one clean line");
  Check(m.body.empty() || m.body.back() == '\n', "body ends in LF");

  // The second decode uses the same static decoder, so any state it keeps between calls must not
  // change the result.
  DecodedMessage again = DecodeMessage(input, decoder);
  Check(again.body == m.body && again.subject == m.subject && again.authorName == m.authorName &&
            again.address == m.address && again.messageId == m.messageId &&
            again.hasDate == m.hasDate && ToUnixSeconds(again.date) == ToUnixSeconds(m.date) &&
            again.unknownCharsets == m.unknownCharsets,
        "decoding is deterministic");

  // HtmlToText and the date parsers get the raw input, not the decoded message.
  std::string text = HtmlToText(input);
  Check(text.find('\r') == std::string::npos, "HTML text has no CR");

  // A date is real when its fields are in range; the day is not checked against the month's
  // length.
  auto real = [](const UtcTime& t) {
    return t.year >= 1899 && t.year <= 10000 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= 31 && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60;
  };
  Check(!m.hasDate || real(m.date), "a message's date is a real date");
  UtcTime t;
  // Each parser's date is checked only when the parser reports success.
  if (ParseMailDate(input, &t)) Check(real(t), "a parsed date is a real date");
  if (FromLineFallbackDate(input, &t)) Check(real(t), "a From line's date is a real date");
  return 0;
}
