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

// Writes the segments of the rows FIRSTROW.. of the index lines LINES (read front to back) to
// OUT, whose next byte is at OFFSET, the texts being in ENCODING, and appends them to SEGMENTS; the rows before FIRSTROW
// belong to segments kept from before. Every row's line start goes to ROWSTARTS. The progress
// hears of the message bytes read and the data file's size.
SegmentsWritten WriteSegments(IndexLineStream& lines, DataWindow& data, uint32_t firstRow,
                              ForumEncoding encoding, const TrigramBuildOptions& options,
                              File& out, uint64_t& offset,
                              std::vector<Segment>& segments, std::vector<uint64_t>& rowStarts);

}  // namespace sorvane::trigram
