// The whole-message scan of one forum, portable part: which bytes of the data file a chunk of
// 15 index rows covers, where each message lies in it, and the matching of its messages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

constexpr int32_t kChunkRows = 15;

struct ChunkPlan {
  int32_t first = 0;   // rows first..last of the forum's index rows
  int32_t last = -1;
  int64_t start = 1;   // 1-based position in the data file of the chunk's first byte
  int64_t length = 0;  // bytes to read from there (0: nothing to read)
  // Offset and length fields of each row, as the index gives them.
  std::array<int64_t, kChunkRows> offsets{};
  std::array<int64_t, kChunkRows> lengths{};
};

// The chunk of ROWS (index rows, the last element empty) that begins at row FIRST, over a data
// file of FILELENGTH bytes. A chunk runs from its first row's message up to the next chunk's
// first message, the last chunk to the end of the file; only bytes that exist and that some
// message of the chunk covers are read.
ChunkPlan PlanChunk(const std::vector<std::string>& rows, int32_t first, int64_t fileLength);

// The part of row K's message that lies in CHUNKTEXT, the bytes read for PLAN (they may be
// fewer than planned); empty when none does.
std::string_view MessageInChunk(const ChunkPlan& plan, int32_t k, std::string_view chunkText);

// Called for each row of a chunk, in order: the row, its length field, whether it matched.
using ChunkRowVisitor = std::function<void(int32_t row, int64_t indexLength, bool matched)>;

// Upper-cases CHUNKTEXT in place and tests every message of the chunk against WORDS.
void ScanChunk(const ChunkPlan& plan, std::string& chunkText,
               const std::vector<std::string>& words, int32_t matchMode,
               const ChunkRowVisitor& visit);

}  // namespace sorvane
