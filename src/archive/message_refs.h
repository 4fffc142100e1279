// FORUMn.REF: the conversation of an imported forum. The importer writes one line per message
//   number TAB message-id TAB in-reply-to TAB references LF
// with every id as written between its angle brackets (without them), the references
// separated by single blanks, oldest first, and empty fields where the message has none. Lines
// are appended in the import's batches, before the index lines that make them count: a line
// whose number the index does not hold is ignored, and the last line for a number wins. Forums
// without the file (the catalogue's own, or imported before it existed) have no references.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorvane {

// "FORUM7.REF"
std::string ForumRefsFileName(int forum);

// Ids longer than this are no ids (garbage or an attack) and are left out; a References field
// keeps its first id and the newest ones up to this many, which is what threading needs.
constexpr size_t kMaxMessageIdBytes = 250;
constexpr size_t kMaxReferences = 64;

struct MessageRefs {
  std::string_view id;
  std::string_view inReplyTo;
  std::string_view references;  // ids separated by single blanks
};

// One line without its LF. Bytes below 0x21 are left out of the ids, so that the line stays
// one line of four fields whatever it is given.
std::string FormatRefsLine(int64_t number, std::string_view id, std::string_view inReplyTo,
                           std::string_view references);

// Reads one line (without its LF); false for a line that is not "number TAB ... TAB ... TAB
// ...". The views point into LINE.
bool ParseRefsLine(std::string_view line, int64_t* number, MessageRefs* refs);

// The references of a forum's messages by message number, read from the bytes of a REF file:
// malformed lines and an incomplete last line are passed over; the last line for a number
// wins. The views point into BYTES, which must outlive the result.
std::unordered_map<int64_t, MessageRefs> ReadRefsLines(std::string_view bytes);

}  // namespace sorvane
