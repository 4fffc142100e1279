// Encoding and decoding of posting lists.
//
// A list begins with a byte that gives its form:
//   k (0..30, gaps):  varint count (2 or more), varint first row, then count - 1 gaps - 1,
//                     each as its quotient (gap >> k) in unary (zeros ended by a one) and its
//                     k low bits, the bits filled from the low end of each byte;
//   64 (bitmap):      varint first row, varint bit count, then the bits: bit i set for row
//                     first + i;
//   128 (one row):    varint row (most trigrams of real text are in one row of a segment).
#include "search/posting_list.h"

#include <algorithm>

namespace sorvane::trigram {

namespace {

constexpr unsigned char kGaps = 0;  // the form of a gaps list, whose byte is its k
constexpr unsigned char kBitmap = 64;
constexpr unsigned char kOneRow = 128;
constexpr unsigned kMaxK = 30;

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(uint64_t bits, unsigned count) {  // count <= 32
    acc_ |= bits << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      filled_ -= 8;
    }
  }
  void Unary(uint64_t q) {
    for (; q >= 32; q -= 32) Put(0, 32);
    Put(0, static_cast<unsigned>(q));
    Put(1, 1);
  }
  void Finish() {
    if (filled_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    filled_ = 0;
  }

 private:
  std::string& out_;
  uint64_t acc_ = 0;
  unsigned filled_ = 0;
};

class BitReader {
 public:
  BitReader(const unsigned char* p, const unsigned char* end) : p_(p), end_(end) {}
  bool Unary(uint64_t& q) {
    q = 0;
    for (;;) {
      if (filled_ == 0 && !Refill()) return false;
      if (acc_ == 0) {
        q += filled_;
        filled_ = 0;
        continue;
      }
      const unsigned zeros = static_cast<unsigned>(__builtin_ctzll(acc_));
      q += zeros;
      acc_ = zeros + 1 >= 64 ? 0 : acc_ >> (zeros + 1);
      filled_ -= zeros + 1;
      return true;
    }
  }
  bool Bits(unsigned k, uint64_t& v) {
    if (k == 0) {
      v = 0;
      return true;
    }
    if (filled_ < k) Refill();
    if (filled_ < k) return false;
    v = acc_ & ((uint64_t{1} << k) - 1);
    acc_ >>= k;
    filled_ -= k;
    return true;
  }

 private:
  bool Refill() {
    while (filled_ <= 56 && p_ < end_) {
      acc_ |= static_cast<uint64_t>(*p_++) << filled_;
      filled_ += 8;
    }
    return filled_ > 0;
  }
  const unsigned char* p_;
  const unsigned char* end_;
  uint64_t acc_ = 0;
  unsigned filled_ = 0;
};

unsigned RiceParameter(uint64_t span, uint64_t gaps) {
  // About log2 of the mean gap times ln 2, the choice that keeps Rice codes near their best.
  const uint64_t mean = gaps == 0 ? 1 : std::max<uint64_t>(1, span * 69 / 100 / gaps);
  unsigned k = 0;
  while (k < kMaxK && (uint64_t{2} << k) <= mean) ++k;
  return k;
}

// A list being read: its form and where its body starts.
struct ListHead {
  unsigned char form = 0;
  uint64_t count = 0;  // gaps form only
  uint64_t first = 0;
  uint64_t bits = 0;   // bitmap form only
  unsigned k = 0;
  size_t body = 0;
};

bool ReadHead(std::string_view bytes, uint32_t limit, ListHead& head) {
  size_t pos = 0;
  if (bytes.empty()) return false;
  const auto form = static_cast<unsigned char>(bytes[pos++]);
  if (form <= kMaxK) {
    head.form = kGaps;
    head.k = form;
    if (!ReadVarint(bytes, pos, head.count) || !ReadVarint(bytes, pos, head.first)) return false;
    if (head.count < 2 || head.count > limit) return false;
  } else if (form == kOneRow) {
    // A gaps list of one row, with nothing after its first.
    head.form = kGaps;
    head.k = 0;
    head.count = 1;
    if (!ReadVarint(bytes, pos, head.first)) return false;
  } else if (form == kBitmap) {
    head.form = kBitmap;
    if (!ReadVarint(bytes, pos, head.first) || !ReadVarint(bytes, pos, head.bits)) return false;
    if (head.bits == 0 || head.bits > limit || (head.bits + 7) / 8 > bytes.size() - pos)
      return false;
  } else {
    return false;
  }
  if (head.first >= limit) return false;
  head.body = pos;
  return true;
}

// Calls VISIT(row) for each row of a gaps list in order, while it returns true; false when the
// list is damaged.
template <typename Visit>
bool WalkGaps(std::string_view bytes, const ListHead& head, uint32_t limit, Visit&& visit) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  BitReader reader(p + head.body, p + bytes.size());
  uint64_t row = head.first;
  if (!visit(static_cast<uint32_t>(row))) return true;
  for (uint64_t i = 1; i < head.count; ++i) {
    uint64_t q, low;
    if (!reader.Unary(q) || !reader.Bits(head.k, low)) return false;
    if (q > limit) return false;
    row += (q << head.k) + low + 1;
    if (row >= limit) return false;
    if (!visit(static_cast<uint32_t>(row))) return true;
  }
  return true;
}

}  // namespace

void AppendVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

bool ReadVarint(std::string_view bytes, size_t& pos, uint64_t& value) {
  value = 0;
  for (unsigned shift = 0; shift < 64 && pos < bytes.size(); shift += 7) {
    const auto b = static_cast<unsigned char>(bytes[pos++]);
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

void AppendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendU64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t LoadU32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

uint64_t LoadU64(const char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void EncodePostings(const std::vector<uint32_t>& rows, std::string& out) {
  const uint64_t first = rows.front();
  if (rows.size() == 1) {  // most trigrams of real text: one row
    out.push_back(static_cast<char>(kOneRow));
    AppendVarint(out, first);
    return;
  }
  const uint64_t span = rows.back() - first;  // the bitmap needs span + 1 bits
  const uint64_t gaps = rows.size() - 1;
  const unsigned k = RiceParameter(span, gaps);
  uint64_t riceBits = 0;
  for (size_t i = 1; i < rows.size(); ++i)
    riceBits += ((static_cast<uint64_t>(rows[i] - rows[i - 1] - 1)) >> k) + 1 + k;
  if (gaps > 0 && (span + 1) < riceBits) {
    out.push_back(static_cast<char>(kBitmap));
    AppendVarint(out, first);
    AppendVarint(out, span + 1);
    const size_t at = out.size();
    out.append(static_cast<size_t>((span + 8) / 8), '\0');
    for (uint32_t row : rows) {
      const uint64_t bit = row - first;
      out[at + bit / 8] = static_cast<char>(out[at + bit / 8] | (1 << (bit % 8)));
    }
    return;
  }
  out.push_back(static_cast<char>(k));
  AppendVarint(out, rows.size());
  AppendVarint(out, first);
  BitWriter writer(out);
  for (size_t i = 1; i < rows.size(); ++i) {
    const uint64_t gap = rows[i] - rows[i - 1] - 1;
    writer.Unary(gap >> k);
    writer.Put(gap & ((uint64_t{1} << k) - 1), k);
  }
  writer.Finish();
}

bool DecodePostings(std::string_view bytes, uint32_t limit, std::vector<uint32_t>& rows) {
  rows.clear();
  ListHead head;
  if (!ReadHead(bytes, limit, head)) return false;
  if (head.form == kGaps) {
    rows.reserve(static_cast<size_t>(head.count));
    return WalkGaps(bytes, head, limit, [&](uint32_t row) {
      rows.push_back(row);
      return true;
    });
  }
  if (head.first + head.bits > limit) return false;
  const auto* bits = reinterpret_cast<const unsigned char*>(bytes.data()) + head.body;
  for (uint64_t byte = 0; byte < (head.bits + 7) / 8; ++byte) {
    unsigned b = bits[byte];
    while (b) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(b));
      const uint64_t i = byte * 8 + bit;
      if (i >= head.bits) return false;
      rows.push_back(static_cast<uint32_t>(head.first + i));
      b &= b - 1;
    }
  }
  return !rows.empty();
}

bool IntersectPostings(std::string_view bytes, uint32_t limit, std::vector<uint32_t>& rows) {
  ListHead head;
  if (!ReadHead(bytes, limit, head)) return false;
  size_t kept = 0;
  if (head.form == kBitmap) {
    if (head.first + head.bits > limit) return false;
    const auto* bits = reinterpret_cast<const unsigned char*>(bytes.data()) + head.body;
    for (uint32_t row : rows) {
      if (row < head.first) continue;
      const uint64_t i = row - head.first;
      if (i < head.bits && (bits[i / 8] >> (i % 8)) & 1) rows[kept++] = row;
    }
    rows.resize(kept);
    return true;
  }
  size_t next = 0;  // the first of ROWS not yet passed
  const bool whole = WalkGaps(bytes, head, limit, [&](uint32_t row) {
    while (next < rows.size() && rows[next] < row) ++next;
    if (next == rows.size()) return false;
    if (rows[next] == row) rows[kept++] = rows[next++];
    return true;
  });
  rows.resize(kept);
  return whole;
}

}  // namespace sorvane::trigram
