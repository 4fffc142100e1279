// The part of a shown message that a search of one field looked at, so that hits are shown
// only where the search found its words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sorvane {

// The bytes [begin, end) of a text.
struct TextStretch {
  size_t begin = 0;
  size_t end = 0;
};

// Where FIELD (kFieldEntireMessage, kFieldSubjectOnly, kFieldAuthorOnly) stands in the text of
// a message (line ends LF or CR LF): the whole text; the subject, line 3 after its label; the
// author, line 4 after its label up to its first comma (the name, as the index holds it). A
// header line that is missing or no longer than its label gives an empty stretch at its place.
TextStretch MessageFieldStretch(std::string_view text, int32_t field);

}  // namespace sorvane
