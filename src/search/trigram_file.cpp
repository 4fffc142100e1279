// Encoding of the trigram index file's segment table and trailer.
#include "search/trigram_file.h"

#include <cstring>

#include "search/posting_list.h"
#include "search/query_match.h"

namespace sorvane::trigram {

namespace {

constexpr char kMagic[8] = {'S', 'V', 'T', 'R', 'I', 'G', 'R', 'M'};

// Folds each byte in by xor then multiply, starting from HASH, so one call can carry on from
// another's result: the trailer hash covers the segment table first and then the trailer's first
// 120 bytes.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 1469598103934665603ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Each stamp takes 16 bytes, size then modification time, in the order LoadStamp reads them back.
void AppendStamp(std::string& out, const FileStamp& stamp) {
  AppendU64(out, static_cast<uint64_t>(stamp.size));
  AppendU64(out, static_cast<uint64_t>(stamp.modified));
}

FileStamp LoadStamp(const char* p) {
  FileStamp stamp;
  stamp.size = static_cast<int64_t>(LoadU64(p));
  stamp.modified = static_cast<int64_t>(LoadU64(p + 8));
  return stamp;
}

}  // namespace

// The slot is the section's place in every segment; any other field gives -1, which Candidates
// answers with nullopt.
int FieldSlot(int32_t searchField) {
  switch (searchField) {
    case kFieldSubjectOnly: return 0;
    case kFieldAuthorOnly: return 1;
    case kFieldEntireMessage: return 2;
    default: return -1;
  }
}

// The three parts lie back to back: offset 1000, 500 posting bytes, 60 directory bytes and 2 heads
// end at 1000 + 500 + 60 + 32 = 1592.
uint64_t SectionEnd(const Section& s) {
  return s.offset + s.postingBytes + s.directoryBytes + uint64_t{s.headCount} * kHeadBytes;
}

// 16 header bytes, the fourth u32 being zero padding, then 40 bytes per section in slot order, 136
// in all as kSegmentBytes has it.
void AppendSegment(std::string& out, const Segment& s) {
  AppendU32(out, s.firstRow);
  AppendU32(out, s.endRow);
  AppendU32(out, s.flags);
  AppendU32(out, 0);
  for (const Section& f : s.sections) {
    AppendU64(out, f.offset);
    AppendU64(out, f.postingBytes);
    AppendU64(out, f.directoryBytes);
    AppendU32(out, f.headCount);
    AppendU32(out, f.trigrams);
    AppendU32(out, f.postingForm);
    AppendU32(out, 0);
  }
}

Segment ReadSegment(const char* p) {
  Segment s;
  s.firstRow = LoadU32(p);
  s.endRow = LoadU32(p + 4);
  s.flags = LoadU32(p + 8);
  p += 16;
  for (Section& f : s.sections) {
    f.offset = LoadU64(p);
    f.postingBytes = LoadU64(p + 8);
    f.directoryBytes = LoadU64(p + 16);
    f.headCount = LoadU32(p + 24);
    f.trigrams = LoadU32(p + 28);
    f.postingForm = LoadU32(p + 32);
    p += kSectionBytes;
  }
  return s;
}

std::string EncodeTrailer(const Trailer& t, std::string_view table) {
  std::string out(kMagic, sizeof kMagic);
  AppendU32(out, t.encoding == ForumEncoding::kUtf8 ? kVersionUtf8 : kVersion);
  AppendU32(out, t.segmentCount);
  AppendU32(out, t.rowCount);
  AppendU32(out, t.forum);
  AppendStamp(out, t.index);
  AppendStamp(out, t.data);
  AppendU64(out, t.indexRowBytes);
  AppendU64(out, t.rowTableOffset);
  AppendU64(out, t.tableOffset);
  // Magic, version and fields fill 80 bytes; zero padding reaches 120, so the 8 hash bytes end the
  // trailer at kTrailerBytes.
  out.resize(kTrailerBytes - 8, '\0');
  AppendU64(out, Fnv1a(out, Fnv1a(table)));
  return out;
}

// Fields are read from the places EncodeTrailer wrote them, after the 8-byte magic and 4-byte
// version; the hash is left to TrailerHashMatches.
bool DecodeTrailer(std::string_view b, Trailer& t) {
  if (b.size() != kTrailerBytes || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0)
    return false;
  const uint32_t version = LoadU32(b.data() + 8);
  if (version != kVersion && version != kVersionUtf8) return false;
  t.encoding = version == kVersionUtf8 ? ForumEncoding::kUtf8 : ForumEncoding::kWindows1252;
  const char* p = b.data() + 12;
  t.segmentCount = LoadU32(p);
  t.rowCount = LoadU32(p + 4);
  t.forum = LoadU32(p + 8);
  t.index = LoadStamp(p + 12);
  t.data = LoadStamp(p + 28);
  t.indexRowBytes = LoadU64(p + 44);
  t.rowTableOffset = LoadU64(p + 52);
  t.tableOffset = LoadU64(p + 60);
  return true;
}

bool TrailerHashMatches(std::string_view b, std::string_view table) {
  return b.size() == kTrailerBytes &&
         LoadU64(b.data() + kTrailerBytes - 8) == Fnv1a(b.substr(0, kTrailerBytes - 8), Fnv1a(table));
}

}  // namespace sorvane::trigram
