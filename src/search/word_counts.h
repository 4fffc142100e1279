// Why a search found nothing, or far fewer messages than its most common word: how many
// messages hold each of its words. The search counts them as it goes; a forum it searched
// through its trigram index is counted afterwards, reading only the rows the index names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// Whether a search in MATCHMODE with WORDCOUNT words counts its words: the all-words mode with
// two words or more (up to 64).
bool CountsWords(int32_t matchMode, size_t wordCount);

// Whether the counts say something: nothing was found, or at most a tenth of the messages the
// most common word is in.
bool ShowsWordCounts(int32_t found, const std::vector<int64_t>& counts);

// What the empty viewer shows, with CR LF line ends: a line saying what happened ("No message
// holds all 3 words.", "Only 2 messages hold all 3 words."; a subject or author search adds
// "in its subject" or "in its author's name"), a blank line, then "bloat: 2,913 messages" for each
// word as typed, in the order of the query.
std::string WordCountsText(const std::vector<std::string>& words,
                           const std::vector<int64_t>& counts, int32_t found, int32_t field);

}  // namespace sorvane
