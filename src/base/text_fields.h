// Fields of one line of text, separated by one byte: the TAB of the archive's index lines and
// of the topic list's rows. Found in one pass over the line, the one way either is split.
#pragma once

#include <cstddef>
#include <string_view>

namespace sorvane {

// Puts the first MOST fields of TEXT, separated by SEPARATOR, into FIELDS and returns how many
// were found (at most MOST; an empty TEXT is one empty field). The last field taken ends at
// the next separator or at the end of TEXT: what follows it is not looked at.
size_t SplitFields(std::string_view text, char separator, std::string_view* fields, size_t most);

}  // namespace sorvane
