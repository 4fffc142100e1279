// One mail message decoded as a careful mail reader shows it: subject, sender, date, and the
// body text in Windows-1252 with LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/charset.h"
#include "mail/mail_date.h"

namespace sorvane::mail {

// A post its list wrapped (the From name ends in " via LISTNAME", or the From address is the
// list's own) and a forward or digest without a date of its own are shown as the post they
// carry: its author and date, its text before the wrapper's note. Where a message gives no
// date, the newest post it carries, its newest Received field and its Resent-Date do.
struct DecodedMessage {
  std::string subject;     // one line; "" when the message has none
  std::string authorName;  // "" when the From field gives no name
  std::string address;     // "" when there is no From field
  bool hasDate = false;    // false: no date in the message
  UtcTime date;
  std::string messageId;   // as written, without angle brackets; "" when none
  // The conversation: the first id of In-Reply-To, and the ids of References separated by
  // single blanks (its first and newest ones when there are very many), without brackets.
  std::string inReplyTo;
  std::string references;
  std::string listId;      // List-Id: its description phrase, else the id
  // The first plain-text part that is no attachment, else the first HTML part as text; then
  // inline forwarded messages; then one "[attachment: NAME, N bytes]" line per attachment.
  // Ends in LF unless empty.
  std::string body;
  std::vector<std::string> problems;  // what could not be decoded as it should
  std::vector<std::string> unknownCharsets;  // charset labels no decoder knows, each once
  bool isMail = true;                        // false: no header field at all
};

DecodedMessage DecodeMessage(std::string_view raw, TextDecoder& decoder);

// The author as the index shows it: the name, or the address when there is no name.
std::string AuthorOf(const DecodedMessage& m);

}  // namespace sorvane::mail
