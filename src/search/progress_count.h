// Progress of a whole-message search: the bar's step size, the accounting of the bytes scanned
// and the texts the progress dialog and the Topic(s) button show.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

// One step of the bar: a hundredth of the total, rounded to the nearest integer (halves to
// even).
int64_t ProgressStep(int64_t totalBytes);

// Counts one scanned message of LENGTH bytes (as its index line gives it; a negative length
// counts nothing); true when the bar is due one step, which it gets at most once per message.
// The bytes are counted in 64 bits, held at the largest count.
bool CountScannedMessage(int64_t& progressBytes, int32_t& progressTicks, int64_t step,
                         int64_t length);

// "Status:  (total data size: 12.00 MB)".
std::string ProgressTitle(int64_t totalBytes);

// " 5 Topic(s)": the count of a whole-message search with a blank for its sign.
std::string FoundCountText(int32_t found);

}  // namespace sorvane
