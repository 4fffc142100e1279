// Folded word search: the vectorised byte-pair scan and its confirmation.
#include "search/folded_find.h"

#include <algorithm>
#include <vector>

#include "base/ansi_case.h"
#include "base/unicode_text.h"
#include "base/utf8.h"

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

// The same for the bytes of UTF-8 text: lead bytes stand for a whole script, continuation
// bytes for a share of one.
int CommonnessUtf8(Byte b) {
  if (b < 0x80) return Commonness(b);
  return b >= 0xC0 ? 600 : 60;
}

const char* PairPlain(const char* p, const char* last, size_t at1, FoldedByte b1, size_t at2,
                      FoldedByte b2) {
  for (; p < last; ++p)
    if (b1.Matches(static_cast<Byte>(p[at1])) && b2.Matches(static_cast<Byte>(p[at2]))) return p;
  return last;
}

#ifdef SORVANE_X86_SCANS

// Every round tests both bytes of 64 (or 128) starts at once, and stops only where both held:
// a branch on the first byte alone would be a toss-up wherever that byte is common (an "x" in
// text full of "index" and "text"), which costs more than always testing the second.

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
    const char* second = p + at2;
    const __m128i e0 = _mm_and_si128(Matching128(first, or1, to1), Matching128(second, or2, to2));
    const __m128i e1 =
        _mm_and_si128(Matching128(first + 16, or1, to1), Matching128(second + 16, or2, to2));
    const __m128i e2 =
        _mm_and_si128(Matching128(first + 32, or1, to1), Matching128(second + 32, or2, to2));
    const __m128i e3 =
        _mm_and_si128(Matching128(first + 48, or1, to1), Matching128(second + 48, or2, to2));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3))) != 0) {
      const uint64_t both = static_cast<uint64_t>(_mm_movemask_epi8(e0)) |
                            static_cast<uint64_t>(_mm_movemask_epi8(e1)) << 16 |
                            static_cast<uint64_t>(_mm_movemask_epi8(e2)) << 32 |
                            static_cast<uint64_t>(_mm_movemask_epi8(e3)) << 48;
      return p + __builtin_ctzll(both);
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
    const char* second = p + at2;
    const __m256i lanes[4] = {
        _mm256_and_si256(Matching256(first, or1, to1), Matching256(second, or2, to2)),
        _mm256_and_si256(Matching256(first + 32, or1, to1), Matching256(second + 32, or2, to2)),
        _mm256_and_si256(Matching256(first + 64, or1, to1), Matching256(second + 64, or2, to2)),
        _mm256_and_si256(Matching256(first + 96, or1, to1), Matching256(second + 96, or2, to2))};
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(lanes[0], lanes[1]), _mm256_or_si256(lanes[2], lanes[3]));
    if (!_mm256_testz_si256(any, any)) {
      for (int i = 0; i < 4; ++i) {
        const uint32_t mask = Mask(lanes[i]);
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

FoldedWord::FoldedWord(std::string_view word, ForumEncoding encoding)
    : encoding_(encoding), folded_(word) {
  if (encoding == ForumEncoding::kUtf8) {
    PrepareUtf8();
    return;
  }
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

FoldedWord FoldedWord::Nowhere() {
  FoldedWord word("");
  word.nowhere_ = true;
  return word;
}

namespace {

// What the scan may know of a folded character in UTF-8 text: how long its case forms are,
// and the bytes at fixed places that a FoldedByte can find in every form.
struct CharForms {
  size_t shortest = 0, longest = 0;
  std::vector<std::pair<size_t, FoldedByte>> bytes;  // place in the character, byte
  std::vector<int> commonness;
};

CharForms FormsOf(char32_t folded) {
  CharForms forms;
  if (folded == kReplacementCharacter) {  // ill-formed bytes of any length read as it
    forms.shortest = 1;
    forms.longest = 3;
    return forms;
  }
  std::vector<std::string> encoded;
  for (char32_t cp : CaseVariants(folded)) {
    encoded.emplace_back();
    AppendUtf8(cp, encoded.back());
  }
  forms.shortest = forms.longest = encoded[0].size();
  for (const std::string& e : encoded) {
    forms.shortest = std::min(forms.shortest, e.size());
    forms.longest = std::max(forms.longest, e.size());
  }
  if (forms.shortest != forms.longest) return forms;
  for (size_t k = 0; k < forms.shortest; ++k) {
    Byte low = 0xFF, high = 0;
    for (const std::string& e : encoded) {
      low = std::min(low, static_cast<Byte>(e[k]));
      high = std::max(high, static_cast<Byte>(e[k]));
    }
    bool all = true;  // every form holds LOW or HIGH here
    for (const std::string& e : encoded)
      all = all && (static_cast<Byte>(e[k]) == low || static_cast<Byte>(e[k]) == high);
    FoldedByte b;
    if (low == high) {
      b.target = low;
    } else if (all && (low | 0x20) == high && (low & 0x20) == 0) {
      b.orMask = 0x20;
      b.target = high;
    } else {
      continue;
    }
    forms.bytes.emplace_back(k, b);
    forms.commonness.push_back(CommonnessUtf8(high));
  }
  return forms;
}

}  // namespace

void FoldedWord::PrepareUtf8() {
  const std::string word = std::move(folded_);  // as constructed: the word as given
  folded_.clear();
  for (size_t pos = 0; pos < word.size();) {
    const Utf8Char c = DecodeUtf8(word, pos);
    chars_ += FoldCase(c.cp);
    pos += c.length;
  }
  for (char32_t cp : chars_) AppendUtf8(cp, folded_);
  if (chars_.empty()) return;
  std::vector<CharForms> forms;
  for (char32_t cp : chars_) forms.push_back(FormsOf(cp));
  // The anchor whose window offers the rarest pair of bytes; the earliest of equals, whose
  // matches come in order at once.
  long long best = -1;
  for (size_t a = 0; a < chars_.size(); ++a) {
    struct Found {
      size_t at;
      FoldedByte b;
      int commonness;
    };
    std::vector<Found> found;
    size_t window = 0;
    for (size_t j = a; j < chars_.size() && forms[j].shortest == forms[j].longest; ++j) {
      for (size_t k = 0; k < forms[j].bytes.size(); ++k)
        found.push_back({window + forms[j].bytes[k].first, forms[j].bytes[k].second,
                         forms[j].commonness[k]});
      window += forms[j].shortest;
    }
    if (found.empty()) continue;
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.commonness < y.commonness; });
    const Found& first = found[0];
    const Found& second = found.size() > 1 ? found[1] : found[0];
    // One byte alone narrows as little as a common pair.
    const long long score = found.size() > 1
                                ? static_cast<long long>(first.commonness) * second.commonness
                                : static_cast<long long>(first.commonness) * 2000;
    if (best >= 0 && score >= best) continue;
    best = score;
    anchor_ = a;
    window_ = window;
    rare_ = first.at;
    rareByte_ = first.b;
    second_ = second.at;
    secondByte_ = second.b;
  }
  paired_ = best >= 0;
  if (!paired_) anchor_ = 0;
  for (size_t i = 0; i < anchor_; ++i) {
    shortestPrefix_ += forms[i].shortest;
    longestPrefix_ += forms[i].longest;
  }
}

size_t FoldedWord::MatchAroundAnchor(std::string_view text, size_t from, size_t at,
                                     size_t* end) const {
  constexpr size_t npos = std::string_view::npos;
  size_t pos = at;
  for (size_t i = anchor_; i < chars_.size(); ++i) {
    if (pos >= text.size()) return npos;
    // Most text is ASCII: folded here without decoding.
    const auto b = static_cast<Byte>(text[pos]);
    if (b < 0x80) {
      if (static_cast<char32_t>(b >= 'A' && b <= 'Z' ? b + 0x20 : b) != chars_[i]) return npos;
      ++pos;
      continue;
    }
    const Utf8Char c = DecodeUtf8(text, pos);
    if (FoldCase(c.cp) != chars_[i]) return npos;
    pos += c.length;
  }
  *end = pos;
  pos = at;
  for (size_t i = anchor_; i-- > 0;) {
    if (pos <= from) return npos;
    const size_t before = PrevUtf8Char(text, pos);
    if (before < from) return npos;
    const Utf8Char c = DecodeUtf8(text, before);
    if (before + c.length != pos || FoldCase(c.cp) != chars_[i]) return npos;
    pos = before;
  }
  return pos;
}

size_t FoldedWord::FindUtf8(std::string_view text, size_t from, size_t* length) const {
  constexpr size_t npos = std::string_view::npos;
  size_t end = 0;
  if (!paired_) {
    // No byte to scan for (a word of characters whose case forms differ in length or in
    // their leading bytes): every character start is tried.
    for (size_t pos = from; pos < text.size(); pos = NextUtf8Char(text, pos)) {
      if (MatchAroundAnchor(text, from, pos, &end) != npos) {
        if (length) *length = end - pos;
        return pos;
      }
    }
    return npos;
  }
  if (text.size() - from < shortestPrefix_ + window_) return npos;
  const char* base = text.data();
  const char* at = base + from + shortestPrefix_;
  const char* last = base + text.size() - window_ + 1;  // one past the last anchor that fits
  size_t found = npos, foundEnd = 0;
  while (at < last) {
    at = FindBytePair(at, last, rare_, rareByte_, second_, secondByte_);
    if (at == last) break;
    const size_t start = MatchAroundAnchor(text, from, static_cast<size_t>(at - base), &end);
    if (start != npos && start < found) {
      found = start;
      foundEnd = end;
      // A later anchor can still start a match earlier only while the characters before it
      // could be longer than these: none when their forms are all as long.
      last = std::min(last, base + start + longestPrefix_);
    }
    ++at;
  }
  if (found != npos && length) *length = foundEnd - found;
  return found;
}


bool FoldedWord::ConfirmAt(const char* start) const {
  const Byte* text = reinterpret_cast<const Byte*>(start);
  const Byte* word = reinterpret_cast<const Byte*>(folded_.data());
  for (size_t i = 0; i < folded_.size(); ++i)
    if (kUpperAnsi[text[i]] != word[i]) return false;
  return true;
}

size_t FoldedWord::FindIn(std::string_view text, size_t from, size_t* length) const {
  constexpr size_t npos = std::string_view::npos;
  if (nowhere_ || from > text.size()) return npos;
  if (encoding_ == ForumEncoding::kUtf8 && !chars_.empty()) return FindUtf8(text, from, length);
  const size_t m = folded_.size();
  if (length) *length = m;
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
