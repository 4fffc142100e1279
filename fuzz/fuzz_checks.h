// Checks the harnesses share: a property that fails aborts, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sorvane::fuzz {

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Text the program can show: Windows-1252 without its five undefined bytes, without CR and
// without control characters other than TAB, LF and FF (and none of those when oneLine).
inline bool IsCleanWindows1252(std::string_view s, bool oneLine = false) {
  for (unsigned char c : s) {
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
    if (c < 0x20 && (oneLine || (c != '\t' && c != '\n' && c != '\f'))) return false;
  }
  return true;
}

}  // namespace sorvane::fuzz
