// Posting lists of the trigram index: the rows of one stretch of a forum that hold a trigram.
// A list is stored in whichever of two forms is smaller: Rice-coded gaps for the rarer
// trigrams, a bitmap for the common ones (a trigram in most messages costs a bit a row).
// Decoding checks every byte it reads: a damaged list is reported, never read past.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::trigram {

// Appends the list of ROWS (ascending, distinct; at least one) to OUT.
void EncodePostings(const std::vector<uint32_t>& rows, std::string& out);

// The rows of the list in BYTES, ascending; false when the bytes are damaged or name a row at
// or past LIMIT.
bool DecodePostings(std::string_view bytes, uint32_t limit, std::vector<uint32_t>& rows);

// Keeps those of ROWS (ascending) that the list in BYTES holds; false when it is damaged.
bool IntersectPostings(std::string_view bytes, uint32_t limit, std::vector<uint32_t>& rows);

// Little-endian numbers and varints, for the index file's other parts.
void AppendVarint(std::string& out, uint64_t value);
bool ReadVarint(std::string_view bytes, size_t& pos, uint64_t& value);
void AppendU32(std::string& out, uint32_t value);
void AppendU64(std::string& out, uint64_t value);
uint32_t LoadU32(const char* p);
uint64_t LoadU64(const char* p);

}  // namespace sorvane::trigram
