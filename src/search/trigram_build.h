// Writing the segments of a trigram index: the rows are read in order, the trigrams of each
// field gathered per row, and a segment written out each time enough message text is read.
#pragma once

#include <cstdint>
#include <vector>

#include "base/file.h"
#include "search/forum_rows.h"
#include "search/trigram_file.h"
#include "search/trigram_index.h"

namespace sorvane::trigram {

enum class SegmentsWritten { kDone, kCancelled, kReadFailed, kWriteFailed };

// Writes the segments of rows FIRSTROW.. of ROWS to OUT, whose next byte is at OFFSET, and
// appends them to SEGMENTS. DONEBYTES and TOTALBYTES count message bytes for the progress.
SegmentsWritten WriteSegments(const ForumRows& rows, DataWindow& data, uint32_t firstRow,
                              const TrigramBuildOptions& options, File& out, uint64_t& offset,
                              std::vector<Segment>& segments);

// The message bytes of rows FIRSTROW.. that a build reads.
int64_t MessageBytesFrom(const ForumRows& rows, int64_t dataSize, uint32_t firstRow);

}  // namespace sorvane::trigram
