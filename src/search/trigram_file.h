// The layout of a trigram index file, shared by its writer and its reader (little-endian):
//
//   segments, one after another, each holding for every field its posting lists, then its
//   directory (per trigram in ascending order: varint key step, varint list length; the first
//   entry of each block of 32 has its key in the block's head), then the block heads (u32 first
//   key, u32 directory offset, u32 postings offset);
//   the segment table: per segment its rows and, per field, where those three parts lie;
//   the trailer: the stamps of the forum's files, the row count, where the table starts, and a
//   hash over the table and the trailer, read first when the file is opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/file.h"

namespace sorvane::trigram {

constexpr int kFieldCount = 3;  // subject, author, message (the order of FieldSlot)
constexpr uint32_t kBlockEntries = 32;
constexpr size_t kHeadBytes = 12;

// The field slot of a search field (kFieldSubjectOnly ...); -1 for none.
int FieldSlot(int32_t searchField);

struct Section {
  uint64_t offset = 0;  // of its posting lists; the directory and heads follow them
  uint32_t postingBytes = 0;
  uint32_t directoryBytes = 0;
  uint32_t headCount = 0;
  uint32_t trigrams = 0;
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
constexpr size_t kSegmentBytes = 16 + kFieldCount * 24;

struct Trailer {
  uint32_t segmentCount = 0;
  uint32_t rowCount = 0;
  uint32_t forum = 0;
  FileStamp index, data;
  uint64_t indexRowBytes = 0;  // bytes of the index file up to its last LF
  uint64_t tableOffset = 0;
};
constexpr size_t kTrailerBytes = 96;

void AppendSegment(std::string& out, const Segment& segment);
Segment ReadSegment(const char* bytes);

// The trailer for TABLE (the encoded segment table before it).
std::string EncodeTrailer(const Trailer& trailer, std::string_view table);
// False when BYTES (kTrailerBytes) is no trailer of this format or its hash does not match
// TABLE.
bool DecodeTrailer(std::string_view bytes, Trailer& trailer);
bool TrailerHashMatches(std::string_view trailerBytes, std::string_view table);

}  // namespace sorvane::trigram
