// The layout of a trigram index file, shared by its writer and its reader (little-endian,
// every place in the file and every size 64 bits):
//
//   segments, one after another, each holding for every field its posting lists, then its
//   directory (per trigram in ascending order: varint key step, varint list length; the first
//   entry of each block of 32 has its key in the block's head), then the block heads (u32 first
//   key, u32 directory offset, u64 postings offset, both within the section);
//   the row table: per row, where its line starts in the forum's index file, and where a line
//   after the last would start (u64 each), so that a search reads only the lines it needs;
//   the segment table: per segment its rows and, per field, where its three parts lie;
//   the trailer: the format's version, the stamps of the forum's files, the row count, where
//   the row table and the segment table start, and a hash over the table and the trailer,
//   read first when the file is opened.
//
// A file of another version is never read: the forum is scanned until its index is built
// again. The version also tells the fold of the text: version 2 is Windows-1252 text folded
// with kUpperAnsi (as before UTF-8 forums existed, so that those indexes stay current), version
// 3 UTF-8 text case-folded (AppendFoldedUtf8), which no older program reads. An index whose
// fold is not its forum's encoding is not opened: the forum is scanned until it is rebuilt. Each section names the form of its postings, so that later forms (postings that say
// more than "this row holds the trigram") come as new forms under a new version.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/forum_names.h"
#include "base/file.h"

namespace sorvane::trigram {

constexpr uint32_t kVersion = 2;
constexpr uint32_t kVersionUtf8 = 3;

constexpr int kFieldCount = 3;  // subject, author, message (the order of FieldSlot)
constexpr uint32_t kBlockEntries = 32;
constexpr size_t kHeadBytes = 16;

// The field slot of a search field (kFieldSubjectOnly ...); -1 for none.
int FieldSlot(int32_t searchField);

// Posting lists that name the rows holding a trigram (posting_list.h).
constexpr uint32_t kPostingsRows = 0;

struct Section {
  uint64_t offset = 0;  // of its posting lists; the directory and heads follow them
  uint64_t postingBytes = 0;
  uint64_t directoryBytes = 0;
  uint32_t headCount = 0;
  uint32_t trigrams = 0;
  uint32_t postingForm = kPostingsRows;
};

// A segment the rows after it were not yet known for: appending rebuilds it.
constexpr uint32_t kSegmentFinished = 1;
// A message of the segment asks for bytes past the data file's end: they may come later.
constexpr uint32_t kSegmentReachesPastData = 2;

struct Segment {
  uint32_t firstRow = 0;
  uint32_t endRow = 0;
  uint32_t flags = 0;
  std::array<Section, kFieldCount> sections{};
};
constexpr size_t kSectionBytes = 40;
constexpr size_t kSegmentBytes = 16 + kFieldCount * kSectionBytes;

// The end of a section's last part.
uint64_t SectionEnd(const Section& s);

struct Trailer {
  uint32_t segmentCount = 0;
  uint32_t rowCount = 0;
  uint32_t forum = 0;
  FileStamp index, data;
  uint64_t indexRowBytes = 0;  // bytes of the index file up to its last LF
  uint64_t rowTableOffset = 0;
  uint64_t tableOffset = 0;
  ForumEncoding encoding = ForumEncoding::kWindows1252;  // of the text, as its version says
};
constexpr size_t kTrailerBytes = 128;

void AppendSegment(std::string& out, const Segment& segment);
Segment ReadSegment(const char* bytes);

// The trailer for TABLE (the encoded segment table before it).
std::string EncodeTrailer(const Trailer& trailer, std::string_view table);
// False when BYTES (kTrailerBytes) is no trailer of this format and version.
bool DecodeTrailer(std::string_view bytes, Trailer& trailer);
bool TrailerHashMatches(std::string_view trailerBytes, std::string_view table);

}  // namespace sorvane::trigram
