// The per-word counts of a meagre search and their text.
#include "search/word_counts.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "search/query_match.h"

namespace sorvane {

// Only the all-words mode counts its words, and only with 2 to 64 of them; one word or a 65th
// gives false.
bool CountsWords(int32_t matchMode, size_t wordCount) {
  return matchMode == kMatchAllWords && wordCount >= 2 && wordCount <= 64;
}

bool ShowsWordCounts(int32_t found, const std::vector<int64_t>& counts) {
  if (counts.empty()) return false;
  // The largest count is the most common word's; the product is widened to 64 bits before the
  // comparison. Example: with the largest count 2,913, found 291 shows (2,910 <= 2,913) while
  // found 292 does not (2,920 > 2,913); found 0 always shows once there is any count.
  const int64_t most = *std::max_element(counts.begin(), counts.end());
  return found == 0 || static_cast<int64_t>(found) * 10 <= most;
}

std::string WordCountsText(const std::vector<std::string>& words,
                           const std::vector<int64_t>& counts, int32_t found, int32_t field) {
  const std::string all = "all " + PlainNumber(static_cast<long long>(words.size())) + " words";
  // A whole-message search adds nothing to the line.
  const char* where = field == kFieldSubjectOnly  ? " in its subject"
                      : field == kFieldAuthorOnly ? " in its author's name"
                                                  : "";
  std::string text = found == 0 ? "No message holds " + all + where + "."
                     : found == 1
                         ? "Only 1 message holds " + all + where + "."
                         : "Only " + GroupedNumber(found) + " messages hold " + all + where + ".";
  text += "\r\n\r\n";
  // Stops at the shorter of the two vectors, so a word without a count, or a count without a word,
  // is left out.
  for (size_t w = 0; w < words.size() && w < counts.size(); ++w)
    text += words[w] + ": " + CountedText(counts[w], "message", "messages") + "\r\n";
  return text;
}

}  // namespace sorvane
