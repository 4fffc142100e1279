// Case-insensitive search for a query word in Windows-1252 text that is never copied or
// upper-cased: only the word is folded (kUpperAnsi, the fold of UpperCaseAnsi). The text is
// scanned, many bytes at a time, for places where the word's two rarest bytes both stand in
// either of their cases; each such place is then confirmed through the fold table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvane {

// The bytes that fold to one folded byte: B with B | orMask == target. A capital and its small
// letter differ only in bit 0x20, so a letter takes orMask 0x20; any other byte stands alone.
struct FoldedByte {
  unsigned char orMask = 0;
  unsigned char target = 0;
  static FoldedByte Of(unsigned char folded);
  bool Matches(unsigned char b) const { return (b | orMask) == target; }
};

// How wide the scan works: byte by byte, 16 bytes (SSE2) or 32 bytes (AVX2) at a time. The
// widest the processor and the system allow is chosen once.
enum class ScanLevel { kPlain, kSse2, kAvx2 };
bool ScanLevelAvailable(ScanLevel level);
ScanLevel BestScanLevel();

// The first start S in [BEGIN, LAST) whose bytes S[AT1] and S[AT2] match B1 and B2, or LAST.
// Reads up to LAST - 1 + max(AT1, AT2).
const char* FindBytePair(const char* begin, const char* last, size_t at1, FoldedByte b1,
                         size_t at2, FoldedByte b2);
// The same at a given level (which must be available), for tests of each.
const char* FindBytePair(ScanLevel level, const char* begin, const char* last, size_t at1,
                         FoldedByte b1, size_t at2, FoldedByte b2);

class FoldedWord {
 public:
  explicit FoldedWord(std::string_view word);

  // Where the first occurrence that starts at FROM or later and ends inside TEXT begins, or
  // npos. The empty word occurs at FROM.
  size_t FindIn(std::string_view text, size_t from = 0) const;

  // The plain substring test of the search on folded bytes: an empty text holds nothing.
  bool OccursIn(std::string_view text) const {
    return !text.empty() && FindIn(text) != std::string_view::npos;
  }

  size_t size() const { return folded_.size(); }

 private:
  bool ConfirmAt(const char* start) const;

  std::string folded_;
  size_t rare_ = 0;    // the word's rarest byte
  size_t second_ = 0;  // the next rarest, elsewhere in the word (the same one in a 1-byte word)
  FoldedByte rareByte_, secondByte_;
};

}  // namespace sorvane
