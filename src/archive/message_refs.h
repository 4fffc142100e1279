// FORUMn.REF: the conversation of an imported forum. The importer writes one line per message
//   number TAB message-id TAB in-reply-to TAB references LF
// with every id as written between its angle brackets (without them), the references
// separated by single blanks, oldest first, and empty fields where the message has none. Lines
// are appended in the import's batches, before the index lines that make them count: a line
// whose number the index does not hold is ignored, and the last line for a number wins. Forums
// without the file (the catalogue's own, or imported before it existed) have no references.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
// wins. Message numbers of an import run from 0 without gaps, so they index an array; a number
// far beyond the lines there are is kept aside.
class RefsTable {
 public:
  // Reads BYTES, which the table keeps (its views point into them). The memory of what it
  // held before is used again.
  void Read(std::string bytes);
  void Clear();

  // The references recorded for message NUMBER, or null when none are.
  const MessageRefs* Find(int64_t number) const;
  size_t Count() const { return count_; }

 private:
  std::string bytes_;
  std::vector<MessageRefs> dense_;
  std::vector<uint8_t> present_;
  std::unordered_map<int64_t, MessageRefs> sparse_;
  size_t count_ = 0;
};

// The references of an archive's forums as threading asks for them: each forum's REF file is
// read at its first question and kept while the object lives.
class ArchiveRefs {
 public:
  // FOLDER ends in a separator.
  explicit ArchiveRefs(std::string folder) : folder_(std::move(folder)) {}
  const MessageRefs* Find(int forum, int64_t number);

 private:
  std::string folder_;
  std::array<std::unique_ptr<RefsTable>, 16> tables_;
};

}  // namespace sorvane
