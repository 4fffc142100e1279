// Splitting a line into its fields.
#include "base/text_fields.h"

#include <cstring>

namespace sorvane {

size_t SplitFields(std::string_view text, char separator, std::string_view* fields, size_t most) {
  size_t count = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (count < most) {
    // memchr is skipped once P reaches the end: "a\t" gives "a" and then an empty field, and an
    // empty TEXT gives one empty field.
    const void* found = p < end ? std::memchr(p, separator, static_cast<size_t>(end - p)) : nullptr;
    const char* stop = found ? static_cast<const char*>(found) : end;
    fields[count++] = std::string_view(p, static_cast<size_t>(stop - p));
    if (!found) break;
    // Steps over the separator, so the next field starts just after it.
    p = stop + 1;
  }
  return count;
}

}  // namespace sorvane
