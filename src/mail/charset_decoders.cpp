// Decoders of the charsets that are more than a table.
#include "mail/charset_decoders.h"

#include <algorithm>
#include <cstdint>

namespace sorvane::mail {

const char* IconvName(DoubleByte cs) {
  switch (cs) {
    case DoubleByte::kShiftJis: return "CP932";
    case DoubleByte::kGbk: return "CP936";
    case DoubleByte::kKorean: return "CP949";
    case DoubleByte::kBig5: return "CP950";
  }
  return "";
}

unsigned CodePage(DoubleByte cs) {
  switch (cs) {
    case DoubleByte::kShiftJis: return 932;
    case DoubleByte::kGbk: return 936;
    case DoubleByte::kKorean: return 949;
    case DoubleByte::kBig5: return 950;
  }
  return 0;
}

bool IsLeadByte(DoubleByte cs, unsigned char b) {
  // Shift_JIS leads are 0x81..0x9F and 0xE0..0xFC, so bytes 0xA0..0xDF are read as single bytes.
  // The other three charsets take any byte 0x81..0xFE as a lead.
  if (cs == DoubleByte::kShiftJis) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return b >= 0x81 && b <= 0xFE;
}

// These trail ranges decide where DoubleByteText and Gb18030Text find a broken pair: a lead
// followed by a byte outside them becomes one U+FFFD, and the next byte is read anew. For Korean,
// the ASCII letters 0x41..0x5A and 0x61..0x7A count as trails too.
bool IsTrailByte(DoubleByte cs, unsigned char b) {
  switch (cs) {
    case DoubleByte::kShiftJis: return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    case DoubleByte::kGbk: return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
    case DoubleByte::kKorean:
      return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
    case DoubleByte::kBig5: return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
  }
  return false;
}

namespace decoders {

namespace {

// One row of the generated GB18030 table: the four-byte index where a run of consecutive code
// points begins, and the code point it begins with.
struct Gb18030Range {
  uint32_t index;
  char32_t cp;
};

struct SingleByteTable {
  const char* name;
  char16_t cps[128];
};
#include "mail/charset_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;

inline unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// Text for the platform gathered in one double-byte charset, handed over whenever something
// else is appended: the platform is asked once per run, not once per character.
class Runs {
 public:
  // Holds references to the caller's converter and output string, so a Runs must not outlive the
  // out it appends to.
  Runs(CharsetConverter& system, std::u32string& out) : system_(system), out_(out) {}

  // Consecutive bytes for the same charset are joined into one pending run. A change of charset
  // hands the old run to the platform first, so output order follows input order.
  void Add(DoubleByte cs, std::string_view bytes) {
    if (!pending_.empty() && cs != cs_) Flush();
    cs_ = cs;
    pending_.append(bytes);
  }
  void Add(DoubleByte cs, unsigned char a, unsigned char b) {
    const char pair[2] = {static_cast<char>(a), static_cast<char>(b)};
    Add(cs, std::string_view(pair, 2));
  }
  // Flushing before a directly decoded character keeps that character after the double-byte text
  // that came before it.
  void Put(char32_t cp) {
    Flush();
    out_ += cp;
  }
  // False when the platform lacked a charset: nothing more is appended then.
  bool Flush() {
    // Once ok_ is false it stays false, so later runs are dropped without being converted;
    // pending_ is cleared either way.
    if (!pending_.empty() && ok_) ok_ = system_.ToUnicode(cs_, pending_, out_);
    pending_.clear();
    return ok_;
  }

 private:
  CharsetConverter& system_;
  std::u32string& out_;
  // Read only when pending_ is non-empty, and Add sets it before appending, so this initial value
  // never reaches a conversion.
  DoubleByte cs_ = DoubleByte::kShiftJis;
  std::string pending_;
  bool ok_ = true;
};

// JIS X 0208 row and cell (0x21..0x7E each) in Shift_JIS.
void AddJis0208(Runs& runs, unsigned char row, unsigned char cell) {
  // Two rows share a lead. Row 0x21, cell 0x21 gives lead 0x22/2 + 0x70 = 0x81 and, the row being
  // odd, trail 0x21 + 0x1F = 0x40. Row 0x22, cell 0x21 gives lead 0x81 and trail 0x21 + 0x7E =
  // 0x9F. Rows above 0x5E skip the single-byte range: row 0x5F gives lead 0x30 + 0xB0 = 0xE0.
  auto lead = static_cast<unsigned char>((row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0));
  // Odd rows use trails 0x40..0x9E, adding one more for cells above 0x5F so that 0x7F is skipped;
  // even rows use 0x9F..0xFC.
  unsigned trail = row % 2 ? cell + (cell <= 0x5F ? 0x1F : 0x20) : cell + 0x7E;
  runs.Add(DoubleByte::kShiftJis, lead, static_cast<unsigned char>(trail));
}

bool IsGraphic94(unsigned char b) { return b >= 0x21 && b <= 0x7E; }

// UTF-16 code units to characters; a lone surrogate becomes U+FFFD.
class Utf16Units {
 public:
  explicit Utf16Units(std::u32string& out) : out_(out) {}
  // A pending high surrogate followed by a low one joins into one code point: 0xD83D then 0xDE00
  // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other unit after a high surrogate first
  // emits U+FFFD for it, then is read on its own.
  void Put(char16_t u) {
    if (high_) {
      if (u >= 0xDC00 && u <= 0xDFFF) {
        out_ += 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00);
        high_ = 0;
        return;
      }
      out_ += kReplacement;
      high_ = 0;
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_ = u;
    } else {
      out_ += u >= 0xDC00 && u <= 0xDFFF ? kReplacement : static_cast<char32_t>(u);
    }
  }
  // Called at the end of input or of a UTF-7 base64 run, so a high surrogate still waiting becomes
  // U+FFFD and is never joined with a later unit.
  void End() {
    if (high_) out_ += kReplacement;
    high_ = 0;
  }

 private:
  std::u32string& out_;
  char32_t high_ = 0;
};

}  // namespace

// A linear search with an exact, case-sensitive comparison, so name must already be the encoding
// name the table uses.
const char16_t* SingleByteTableOf(std::string_view name) {
  for (const SingleByteTable& t : kSingleByteTables) {
    if (name == t.name) return t.cps;
  }
  return nullptr;
}

bool DoubleByteText(DoubleByte cs, std::string_view bytes, CharsetConverter& system,
                    std::u32string& out) {
  // The bytes from start to i are passed on unchanged, single bytes included, so the platform
  // converts long stretches at once; only a broken lead splits the run.
  Runs runs(system, out);
  size_t start = 0, i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    if (!IsLeadByte(cs, Byte(bytes, i))) {
      ++i;
    } else if (i + 1 < n && IsTrailByte(cs, Byte(bytes, i + 1))) {
      i += 2;
    } else {
      // A lead byte without its trail is one broken character; what follows is read anew.
      runs.Add(cs, bytes.substr(start, i - start));
      runs.Put(kReplacement);
      start = ++i;
    }
  }
  // The remainder after the last broken lead. For empty input this adds nothing, and Flush returns
  // true.
  runs.Add(cs, bytes.substr(start));
  return runs.Flush();
}

bool Gb18030Text(std::string_view bytes, CharsetConverter& system, std::u32string& out) {
  Runs runs(system, out);
  size_t start = 0, i = 0;
  const size_t n = bytes.size();
  // digit is false past the end, so a four-byte sequence cut off by the end of input is treated
  // like a broken one.
  auto digit = [&](size_t at) { return at < n && Byte(bytes, at) >= 0x30 && Byte(bytes, at) <= 0x39; };
  while (i < n) {
    unsigned char b = Byte(bytes, i);
    // Bytes below 0x81, and 0xFF, stay in the GBK run as single bytes.
    if (b < 0x81 || b == 0xFF) {
      ++i;
      continue;
    }
    // A digit after a lead marks the four-byte form. The run so far is queued first so that the
    // decoded character lands after it.
    if (digit(i + 1)) {
      runs.Add(DoubleByte::kGbk, bytes.substr(start, i - start));
      unsigned char c = i + 2 < n ? Byte(bytes, i + 2) : 0;
      if (c >= 0x81 && c <= 0xFE && digit(i + 3)) {
        // The digits have 10 values and the third byte 126, so each step of the first two bytes
        // weighs 1260. Bytes 0x81 0x30 0x81 0x30 give index 0; bytes 0x90 0x30 0x81 0x30 give 15 *
        // 10 * 1260 = 189000, which becomes U+10000.
        uint32_t index = ((b - 0x81u) * 10 + (Byte(bytes, i + 1) - 0x30u)) * 1260 +
                         (c - 0x81u) * 10 + (Byte(bytes, i + 3) - 0x30u);
        char32_t cp = kReplacement;
        if (index < 39420) {
          // upper_bound finds the first row starting after index, so r - 1 is the row that
          // contains it, and the offset into that row is added to the row's first code point. This
          // needs the rows sorted by index, with the first row at index 0.
          const Gb18030Range* r = std::upper_bound(
              std::begin(kGb18030Ranges), std::end(kGb18030Ranges), index,
              [](uint32_t v, const Gb18030Range& e) { return v < e.index; });
          cp = (r - 1)->cp + (index - (r - 1)->index);
        } else if (index >= 189000 && index < 189000 + 0x100000) {
          cp = 0x10000 + (index - 189000);
        }
        runs.Put(cp);
        i += 4;
      } else {
        // An incomplete four-byte form costs one U+FFFD for the lead alone; decoding resumes at
        // the digit, which is then read as ASCII.
        runs.Put(kReplacement);
        ++i;
      }
      start = i;
    } else if (i + 1 < n && IsTrailByte(DoubleByte::kGbk, Byte(bytes, i + 1))) {
      i += 2;
    } else {
      runs.Add(DoubleByte::kGbk, bytes.substr(start, i - start));
      runs.Put(kReplacement);
      start = ++i;
    }
  }
  runs.Add(DoubleByte::kGbk, bytes.substr(start));
  return runs.Flush();
}

bool EucJpText(std::string_view bytes, CharsetConverter& system, std::u32string& out) {
  Runs runs(system, out);
  const size_t n = bytes.size();
  auto high = [&](size_t at) { return at < n && Byte(bytes, at) >= 0xA1 && Byte(bytes, at) <= 0xFE; };
  size_t i = 0;
  while (i < n) {
    unsigned char b = Byte(bytes, i);
    if (b < 0x80) {
      // ASCII runs stay with the Shift_JIS text around them, which reads them alike.
      size_t end = i + 1;
      while (end < n && Byte(bytes, end) < 0x80) ++end;
      runs.Add(DoubleByte::kShiftJis, bytes.substr(i, end - i));
      i = end;
    } else if (b == 0x8E && i + 1 < n && Byte(bytes, i + 1) >= 0xA1 && Byte(bytes, i + 1) <= 0xDF) {
      runs.Add(DoubleByte::kShiftJis, bytes.substr(i + 1, 1));  // half-width katakana
      i += 2;
    } else if (b == 0x8F && high(i + 1) && high(i + 2)) {
      runs.Put(kReplacement);
      i += 3;
    } else if (high(i) && high(i + 1)) {
      // Clearing the high bits turns 0xA1..0xFE into the row and cell 0x21..0x7E that AddJis0208
      // expects.
      AddJis0208(runs, b - 0x80, Byte(bytes, i + 1) - 0x80);
      i += 2;
    } else {
      // A lone 0x8E, 0x8F or high byte without its partners gives one U+FFFD, and the next byte is
      // read anew.
      runs.Put(kReplacement);
      ++i;
    }
  }
  return runs.Flush();
}

bool Iso2022Text(std::string_view bytes, CharsetConverter& system, std::u32string& out) {
  // The character sets escape sequences designate.
  enum Set { kAscii, kRoman, kKatakana, kJis0208, kGb2312, kKsc5601, kUnreadable94x94 };
  // Input starts with ASCII in G0, and SO finds nothing readable until an ESC $ ) sequence names
  // G1.
  Set g0 = kAscii, g1 = kUnreadable94x94;
  bool shifted = false;  // SO in effect: G1 is used
  Runs runs(system, out);
  const size_t n = bytes.size();
  auto at = [&](size_t k) -> unsigned char { return k < n ? Byte(bytes, k) : 0; };
  size_t i = 0;
  while (i < n) {
    unsigned char b = Byte(bytes, i);
    if (b == 0x1B) {
      // Bytes past the end read as 0, which matches no sequence, so a truncated escape falls to
      // the last branch.
      unsigned char p = at(i + 1), q = at(i + 2), r = at(i + 3);
      size_t length = 3;
      if (p == '(' && (q == 'B' || q == 'J' || q == 'I' || q == 'H')) {
        g0 = q == 'B' ? kAscii : q == 'I' ? kKatakana : kRoman;
      } else if (p == '$' && (q == '@' || q == 'B')) {
        g0 = kJis0208;
      } else if (p == '$' && q == 'A') {
        g0 = kGb2312;
      } else if (p == '$' && q == '(' && r >= '@' && r <= '~') {
        g0 = r == '@' || r == 'B' ? kJis0208 : r == 'A' ? kGb2312 : r == 'C' ? kKsc5601
                                                                           : kUnreadable94x94;
        length = 4;
      } else if (p == '$' && (q == ')' || q == '*' || q == '+') && r >= '@' && r <= '~') {
        // Only ESC $ ) changes G1. ESC $ * and ESC $ + are consumed with their final byte but
        // change no set.
        if (q == ')') g1 = r == 'A' ? kGb2312 : r == 'C' ? kKsc5601 : kUnreadable94x94;
        length = 4;
      } else if ((p == '&' && q == '@') || (p == '.' && q >= '@' && q <= '~')) {
        // A revision prefix, or a 96-character set for single shifts: nothing to read.
      } else if ((p == 'N' || p == 'O') && at(i + 2) != 0) {
        runs.Put(kReplacement);  // single shift to a set this decoder does not hold
      } else {
        // An unknown escape gives U+FFFD for the ESC alone; the bytes after it are then read as
        // text.
        runs.Put(kReplacement);
        length = 1;
      }
      // The min keeps i within the input when a sequence is cut off at its end.
      i += std::min(length, n - i);
      continue;
    }
    // SO (0x0E) switches to G1 and SI (0x0F) back to G0; neither produces output.
    if (b == 0x0E || b == 0x0F) {
      shifted = b == 0x0E;
      ++i;
      continue;
    }
    if (b == '\n' || b == '\r') shifted = false;  // each line starts unshifted
    const Set set = shifted ? g1 : g0;
    const bool doubleByte = set == kJis0208 || set == kGb2312 || set == kKsc5601 ||
                            set == kUnreadable94x94;
    // Two graphic bytes in a 94x94 set make one character. A first byte without a graphic partner
    // costs one U+FFFD, and the partner is read anew.
    if (doubleByte && IsGraphic94(b)) {
      if (!IsGraphic94(at(i + 1))) {
        runs.Put(kReplacement);
        ++i;
        continue;
      }
      unsigned char c = Byte(bytes, i + 1);
      if (set == kJis0208) {
        AddJis0208(runs, b, c);
      } else if (set == kGb2312) {
        // Setting the high bits gives the EUC form that GBK and UHC contain: 0x30 0x21 becomes
        // 0xB0 0xA1.
        runs.Add(DoubleByte::kGbk, b | 0x80, c | 0x80);
      } else if (set == kKsc5601) {
        runs.Add(DoubleByte::kKorean, b | 0x80, c | 0x80);
      } else {
        runs.Put(kReplacement);
      }
      i += 2;
      continue;
    }
    if (b >= 0x80) {
      runs.Put(kReplacement);
    } else if (set == kKatakana && b >= 0x21 && b <= 0x5F) {
      // Katakana byte 0x21 maps to U+FF61, and each byte after it to the next code point, up to
      // 0x5F.
      runs.Put(0xFF61 + (b - 0x21));
    } else if (set == kRoman && (b == 0x5C || b == 0x7E)) {
      // The Roman set reads 0x5C as the yen sign and 0x7E as the overline.
      runs.Put(b == 0x5C ? 0x00A5 : 0x203E);
    } else {
      runs.Put(b);  // ASCII, and the blanks and line ends of any set
    }
    ++i;
  }
  return runs.Flush();
}

bool HzText(std::string_view bytes, CharsetConverter& system, std::u32string& out) {
  Runs runs(system, out);
  // Input starts in ASCII; gb becomes true after "~{" and makes pairs of bytes read as GB 2312.
  bool gb = false;
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = Byte(bytes, i);
    unsigned char next = i + 1 < n ? Byte(bytes, i + 1) : 0;
    if (b == '~' && (next == '{' || next == '}')) {
      gb = next == '{';
      i += 2;
    } else if (b == '~' && !gb && (next == '~' || next == '\n')) {
      if (next == '~') runs.Put('~');  // "~" and a line end join two lines
      i += 2;
    } else if (gb && IsGraphic94(b) && IsGraphic94(next)) {
      runs.Add(DoubleByte::kGbk, b | 0x80, next | 0x80);
      i += 2;
    } else {
      // A line end leaves GB mode, so a missing "~}" does not carry over to the next line.
      if (b == '\n') gb = false;
      runs.Put(b < 0x80 ? static_cast<char32_t>(b) : kReplacement);
      ++i;
    }
  }
  return runs.Flush();
}

void Utf16Text(std::string_view bytes, bool bigEndian, std::u32string& out) {
  size_t i = 0;
  // A byte order mark, when present, overrides bigEndian and is not output.
  if (bytes.size() >= 2) {
    unsigned char a = Byte(bytes, 0), b = Byte(bytes, 1);
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) {
      bigEndian = a == 0xFE;
      i = 2;
    }
  }
  Utf16Units units(out);
  for (; i + 1 < bytes.size(); i += 2) {
    unsigned a = Byte(bytes, i), b = Byte(bytes, i + 1);
    // Big-endian puts the first byte high: 0x00 0x61 gives U+0061, while little-endian reads the
    // same bytes as U+6100.
    units.Put(static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a));
  }
  units.End();
  // An odd last byte, half a code unit, gives one more U+FFFD.
  if (i < bytes.size()) out += kReplacement;
}

void Utf7Text(std::string_view bytes, std::u32string& out) {
  auto value = [](unsigned char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  Utf16Units units(out);
  bool base64 = false;
  uint32_t bits = 0;
  int count = 0;
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = Byte(bytes, i);
    if (base64) {
      int v = value(c);
      if (v >= 0) {
        // Only the last 22 bits are kept, and a unit is taken off whenever 16 or more bits are
        // waiting. "+AGE-" gives the values 0, 6 and 4: after the third, bits = 388 and count =
        // 18, so the unit is 388 >> 2 = 0x61, 'a', with 2 bits left over.
        bits = (bits << 6 | static_cast<uint32_t>(v)) & 0x3FFFFF;
        count += 6;
        if (count >= 16) {
          count -= 16;
          units.Put(static_cast<char16_t>(bits >> count));
        }
        ++i;
        continue;
      }
      // Any byte outside base64 ends the run. Fewer than 16 leftover bits are dropped, and a
      // waiting high surrogate becomes U+FFFD through End.
      base64 = false;
      units.End();
      if (c == '-') {  // the "-" that ends a run is absorbed
        ++i;
        continue;
      }
    }
    if (c == '+') {
      // "+-" is a literal plus sign; any other "+" starts a base64 run with an empty bit buffer.
      if (i + 1 < n && bytes[i + 1] == '-') {
        out += '+';
        i += 2;
        continue;
      }
      base64 = true;
      bits = 0;
      count = 0;
      ++i;
      continue;
    }
    // Direct characters pass through unchanged; a byte above 0x7F is not UTF-7 and becomes U+FFFD.
    out += c < 0x80 ? static_cast<char32_t>(c) : kReplacement;
    ++i;
  }
  units.End();
}

}  // namespace decoders
}  // namespace sorvane::mail
