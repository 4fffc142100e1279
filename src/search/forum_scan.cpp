// Chunk plans and the matching of a chunk's messages.
#include "search/forum_scan.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "archive/index_line.h"
#include "controls/edit/ansi_text.h"
#include "search/query_match.h"

namespace sorvane {

namespace {

int64_t NumberField(const std::string& row, int field) {
  return LenientInt32(TabField(row, field));
}

}  // namespace

ChunkPlan PlanChunk(const std::vector<std::string>& rows, int32_t first, int64_t fileLength) {
  ChunkPlan plan;
  const int32_t upper = static_cast<int32_t>(rows.size()) - 1;
  if (first < 0 || first > upper) return plan;
  plan.first = first;
  plan.last = std::min(upper, first + kChunkRows - 1);
  int64_t coveredEnd = 0;  // last byte some message of the chunk reaches
  for (int32_t k = first; k <= plan.last; ++k) {
    const size_t i = static_cast<size_t>(k - first);
    plan.offsets[i] = NumberField(rows[static_cast<size_t>(k)], kFieldOffset);
    plan.lengths[i] = NumberField(rows[static_cast<size_t>(k)], kFieldLength);
    if (plan.lengths[i] > 0) coveredEnd = std::max(coveredEnd, plan.offsets[i] + plan.lengths[i] - 1);
  }
  if (first == upper) return plan;  // only the empty element after the last line

  const int64_t plannedEnd =
      first + kChunkRows >= upper
          ? fileLength
          : NumberField(rows[static_cast<size_t>(first + kChunkRows)], kFieldOffset) - 1;
  // An index that points before the file or past it reads only the bytes that exist.
  plan.start = std::max<int64_t>(plan.offsets[0], 1);
  const int64_t end = std::min({plannedEnd, fileLength, coveredEnd});
  plan.length = std::max<int64_t>(0, end - plan.start + 1);
  return plan;
}

std::string_view MessageInChunk(const ChunkPlan& plan, int32_t k, std::string_view chunkText) {
  if (k < plan.first || k > plan.last) return {};
  const size_t i = static_cast<size_t>(k - plan.first);
  if (plan.lengths[i] <= 0) return {};
  const int64_t begin = std::max(plan.offsets[i], plan.start);
  const int64_t end = std::min(plan.offsets[i] + plan.lengths[i] - 1,
                               plan.start + static_cast<int64_t>(chunkText.size()) - 1);
  if (end < begin) return {};
  return chunkText.substr(static_cast<size_t>(begin - plan.start),
                          static_cast<size_t>(end - begin + 1));
}

void ScanChunk(const ChunkPlan& plan, std::string& chunkText,
               const std::vector<std::string>& words, int32_t matchMode,
               const ChunkRowVisitor& visit) {
  // Folding the chunk once folds every message in it: the fold works byte by byte.
  UpperCaseAnsi(chunkText);
  for (int32_t k = plan.first; k <= plan.last; ++k) {
    const bool matched = TextMatches(MessageInChunk(plan, k, chunkText), words, matchMode);
    visit(k, plan.lengths[static_cast<size_t>(k - plan.first)], matched);
  }
}

}  // namespace sorvane
