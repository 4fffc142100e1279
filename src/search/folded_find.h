// Case-insensitive search for a query word in text that is never copied or folded: only the
// word is folded. The text is scanned, many bytes at a time, for places where two of the word's
// rarest bytes both stand in either of their cases; each such place is then confirmed.
//
// In a Windows-1252 forum the fold is kUpperAnsi (the fold of UpperCaseAnsi). In a UTF-8 forum
// it is Unicode's simple case folding (FoldCase), character by character, across every script
// that has case ("ПРИВЕТ" and "привет", "ΑΘΗΝΑ" and "αθηνα" meet); accents are not folded
// ("Αθήνα" is another word than "ΑΘΗΝΑ", "é" another letter than "e"), as in a Windows-1252
// forum. Ill-formed bytes read as U+FFFD. A folded match may be longer or shorter in bytes than
// the word ("K", the Kelvin sign, is three bytes for "k"), so FindIn tells its length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "archive/forum_names.h"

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
  // WORD in ENCODING, the encoding of the texts it is looked for in.
  explicit FoldedWord(std::string_view word,
                      ForumEncoding encoding = ForumEncoding::kWindows1252);
  // A word that occurs nowhere: a query word that a Windows-1252 forum cannot hold.
  static FoldedWord Nowhere();

  // Where the first occurrence that starts at FROM or later and ends inside TEXT begins, or
  // npos; with LENGTH, how many bytes of TEXT it takes. The empty word occurs at FROM. In a
  // UTF-8 text FROM is to be the start of a character.
  size_t FindIn(std::string_view text, size_t from = 0, size_t* length = nullptr) const;

  // The plain substring test of the search on folded bytes: an empty text holds nothing.
  bool OccursIn(std::string_view text) const {
    return !text.empty() && FindIn(text) != std::string_view::npos;
  }

  // Bytes of the folded word (of a match in a Windows-1252 text).
  size_t size() const { return folded_.size(); }
  // The folded word: UpperCaseAnsi'd, or case-folded UTF-8.
  const std::string& folded() const { return folded_; }
  ForumEncoding encoding() const { return encoding_; }

 private:
  bool ConfirmAt(const char* start) const;
  void PrepareUtf8();
  size_t FindUtf8(std::string_view text, size_t from, size_t* length) const;
  // The match of the whole word whose anchor character stands at AT: its start (npos if none).
  size_t MatchAroundAnchor(std::string_view text, size_t from, size_t at, size_t* end) const;

  ForumEncoding encoding_ = ForumEncoding::kWindows1252;
  bool nowhere_ = false;
  std::string folded_;
  // UTF-8: the folded characters; the one the scan looks for (its anchor) and the bytes after
  // its start whose place is fixed (every case form of those characters is as long); the
  // shortest and longest the characters before the anchor can be. Without a byte pair
  // (PAIRED false) every character start is tried.
  std::u32string chars_;
  size_t anchor_ = 0;
  size_t window_ = 0;
  size_t shortestPrefix_ = 0, longestPrefix_ = 0;
  bool paired_ = false;
  size_t rare_ = 0;    // the word's rarest byte
  size_t second_ = 0;  // the next rarest, elsewhere in the word (the same one in a 1-byte word)
  FoldedByte rareByte_, secondByte_;
};

}  // namespace sorvane
