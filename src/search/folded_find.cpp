// Folded word search: the vectorised byte-pair scan and its confirmation.
#include "search/folded_find.h"

#include "base/ansi_case.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SORVANE_X86_SCANS 1
#endif

namespace sorvane {

namespace {

using Byte = unsigned char;

// How common a byte is in mail text, both cases of a letter together, in rough parts per
// ten thousand. Only the order matters: the scan looks for the rarest bytes of a word, so that
// it stops as seldom as it can.
int Commonness(Byte b) {
  static const int kLetters[26] = {
      820, 150, 280, 430, 1270, 220, 200, 610, 700, 20, 80, 400, 240,  // a..m
      670, 750, 190, 10,  600,  630, 910, 280, 100, 240, 20, 200, 10,   // n..z
  };
  const Byte upper = kUpperAnsi[b];
  if (upper >= 'A' && upper <= 'Z') return kLetters[upper - 'A'];
  if (b == ' ') return 1800;
  if (b == '\n') return 200;
  if (b == '.' || b == ',') return 65;
  if (b >= '0' && b <= '9') return 20;
  if (b == '\'' || b == '-' || b == ':' || b == '"' || b == '>' || b == '\r') return 15;
  if (b < 0x20 || b == 0x7F) return 1;
  if (b >= 0x80) return 3;  // accented letters and signs
  return 5;                 // other punctuation
}

const char* PairPlain(const char* p, const char* last, size_t at1, FoldedByte b1, size_t at2,
                      FoldedByte b2) {
  for (; p < last; ++p)
    if (b1.Matches(static_cast<Byte>(p[at1])) && b2.Matches(static_cast<Byte>(p[at2]))) return p;
  return last;
}

#ifdef SORVANE_X86_SCANS

// Every round tests the first byte of 64 (or 128) starts at once and looks at the second byte
// only when one of them held: in most rounds nothing holds.

__attribute__((target("sse2"))) inline __m128i Matching128(const char* at, __m128i orMask,
                                                            __m128i target) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_cmpeq_epi8(_mm_or_si128(x, orMask), target);
}

__attribute__((target("sse2"))) inline uint32_t Mask32(const char* at, __m128i orMask,
                                                       __m128i target) {
  return static_cast<uint32_t>(_mm_movemask_epi8(Matching128(at, orMask, target))) |
         static_cast<uint32_t>(_mm_movemask_epi8(Matching128(at + 16, orMask, target))) << 16;
}

__attribute__((target("sse2"))) const char* PairSse2(const char* p, const char* last,
                                                     size_t at1, FoldedByte b1, size_t at2,
                                                     FoldedByte b2) {
  const __m128i or1 = _mm_set1_epi8(static_cast<char>(b1.orMask));
  const __m128i to1 = _mm_set1_epi8(static_cast<char>(b1.target));
  const __m128i or2 = _mm_set1_epi8(static_cast<char>(b2.orMask));
  const __m128i to2 = _mm_set1_epi8(static_cast<char>(b2.target));
  while (last - p >= 64) {
    const char* first = p + at1;
    const __m128i e0 = Matching128(first, or1, to1), e1 = Matching128(first + 16, or1, to1);
    const __m128i e2 = Matching128(first + 32, or1, to1), e3 = Matching128(first + 48, or1, to1);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3))) != 0) {
      const char* second = p + at2;
      uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(e0)) |
                     static_cast<uint32_t>(_mm_movemask_epi8(e1)) << 16;
      if (low != 0) low &= Mask32(second, or2, to2);
      if (low != 0) return p + __builtin_ctz(low);
      uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(e2)) |
                      static_cast<uint32_t>(_mm_movemask_epi8(e3)) << 16;
      if (high != 0) high &= Mask32(second + 32, or2, to2);
      if (high != 0) return p + 32 + __builtin_ctz(high);
    }
    p += 64;
  }
  while (last - p >= 32) {
    uint32_t mask = Mask32(p + at1, or1, to1);
    if (mask != 0) mask &= Mask32(p + at2, or2, to2);
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 32;
  }
  return PairPlain(p, last, at1, b1, at2, b2);
}

__attribute__((target("avx2"))) inline __m256i Matching256(const char* at, __m256i orMask,
                                                            __m256i target) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return _mm256_cmpeq_epi8(_mm256_or_si256(x, orMask), target);
}

__attribute__((target("avx2"))) inline uint32_t Mask(__m256i matching) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(matching));
}

__attribute__((target("avx2"))) const char* PairAvx2(const char* p, const char* last,
                                                     size_t at1, FoldedByte b1, size_t at2,
                                                     FoldedByte b2) {
  const __m256i or1 = _mm256_set1_epi8(static_cast<char>(b1.orMask));
  const __m256i to1 = _mm256_set1_epi8(static_cast<char>(b1.target));
  const __m256i or2 = _mm256_set1_epi8(static_cast<char>(b2.orMask));
  const __m256i to2 = _mm256_set1_epi8(static_cast<char>(b2.target));
  while (last - p >= 128) {
    const char* first = p + at1;
    const __m256i e0 = Matching256(first, or1, to1), e1 = Matching256(first + 32, or1, to1);
    const __m256i e2 = Matching256(first + 64, or1, to1), e3 = Matching256(first + 96, or1, to1);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(e0, e1), _mm256_or_si256(e2, e3));
    if (!_mm256_testz_si256(any, any)) {
      const char* second = p + at2;
      const __m256i lanes[4] = {e0, e1, e2, e3};
      for (int i = 0; i < 4; ++i) {
        uint32_t mask = Mask(lanes[i]);
        if (mask != 0) mask &= Mask(Matching256(second + 32 * i, or2, to2));
        if (mask != 0) return p + 32 * i + __builtin_ctz(mask);
      }
    }
    p += 128;
  }
  while (last - p >= 32) {
    uint32_t mask = Mask(Matching256(p + at1, or1, to1));
    if (mask != 0) mask &= Mask(Matching256(p + at2, or2, to2));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 32;
  }
  return PairPlain(p, last, at1, b1, at2, b2);
}

#endif  // SORVANE_X86_SCANS

using PairFinder = const char* (*)(const char*, const char*, size_t, FoldedByte, size_t,
                                   FoldedByte);

PairFinder FinderFor(ScanLevel level) {
#ifdef SORVANE_X86_SCANS
  if (level == ScanLevel::kAvx2) return PairAvx2;
  if (level == ScanLevel::kSse2) return PairSse2;
#endif
  return PairPlain;
}

PairFinder BestFinder() {
  static const PairFinder best = FinderFor(BestScanLevel());
  return best;
}

}  // namespace

bool ScanLevelAvailable(ScanLevel level) {
  if (level == ScanLevel::kPlain) return true;
#ifdef SORVANE_X86_SCANS
  __builtin_cpu_init();
  // The processor check also asks whether the system saves the wide registers.
  if (level == ScanLevel::kAvx2) return __builtin_cpu_supports("avx2");
  if (level == ScanLevel::kSse2) return __builtin_cpu_supports("sse2");
#endif
  return false;
}

ScanLevel BestScanLevel() {
  for (ScanLevel level : {ScanLevel::kAvx2, ScanLevel::kSse2})
    if (ScanLevelAvailable(level)) return level;
  return ScanLevel::kPlain;
}

FoldedByte FoldedByte::Of(unsigned char folded) {
  FoldedByte b;
  // A capital's small letter lies 0x20 above it, with nothing else folding to the capital.
  const bool hasSmall = (folded & 0x20) == 0 && kUpperAnsi[folded | 0x20] == folded;
  b.orMask = hasSmall ? 0x20 : 0;
  b.target = static_cast<Byte>(folded | b.orMask);
  return b;
}

const char* FindBytePair(ScanLevel level, const char* begin, const char* last, size_t at1,
                         FoldedByte b1, size_t at2, FoldedByte b2) {
  if (begin >= last) return last;
  return FinderFor(level)(begin, last, at1, b1, at2, b2);
}

const char* FindBytePair(const char* begin, const char* last, size_t at1, FoldedByte b1,
                         size_t at2, FoldedByte b2) {
  if (begin >= last) return last;
  return BestFinder()(begin, last, at1, b1, at2, b2);
}

FoldedWord::FoldedWord(std::string_view word) : folded_(word) {
  UpperCaseAnsi(folded_);
  if (folded_.empty()) return;
  auto commonness = [&](size_t i) { return Commonness(static_cast<Byte>(folded_[i])); };
  for (size_t i = 1; i < folded_.size(); ++i)
    if (commonness(i) < commonness(rare_)) rare_ = i;
  second_ = rare_ == 0 ? folded_.size() - 1 : 0;
  for (size_t i = 0; i < folded_.size(); ++i)
    if (i != rare_ && commonness(i) < commonness(second_)) second_ = i;
  rareByte_ = FoldedByte::Of(static_cast<Byte>(folded_[rare_]));
  secondByte_ = FoldedByte::Of(static_cast<Byte>(folded_[second_]));
}

bool FoldedWord::ConfirmAt(const char* start) const {
  const Byte* text = reinterpret_cast<const Byte*>(start);
  const Byte* word = reinterpret_cast<const Byte*>(folded_.data());
  for (size_t i = 0; i < folded_.size(); ++i)
    if (kUpperAnsi[text[i]] != word[i]) return false;
  return true;
}

size_t FoldedWord::FindIn(std::string_view text, size_t from) const {
  constexpr size_t npos = std::string_view::npos;
  const size_t m = folded_.size();
  if (from > text.size() || text.size() - from < m) return npos;
  if (m == 0) return from;
  const char* base = text.data();
  const char* at = base + from;
  const char* last = base + text.size() - m + 1;  // one past the last start that fits
  while (at < last) {
    at = FindBytePair(at, last, rare_, rareByte_, second_, secondByte_);
    if (at == last) break;
    if (ConfirmAt(at)) return static_cast<size_t>(at - base);
    ++at;
  }
  return npos;
}

}  // namespace sorvane
