// Conversion to Windows-1252: the fallback to base letters, UTF-8 repair, the charsets that
// go through iconv.
#include <gtest/gtest.h>

#include <vector>

#include "charset_cases.h"
#include "mail/windows1252.h"
#include "test_converter.h"

namespace sorvane::mail {
namespace {

// Checks conversion into Windows-1252 bytes: UTF-8 through AppendUtf8As1252 (the Utf8 helper
// returns a fresh string per call), undeclared text, line-end normalizing, and the TextDecoder
// that testing::Decoding supplies, fed the shared cases and byte-pair digests of charset_cases.h.
// Each TextDecoder test builds its own Decoding, and the decoder keeps state between calls in the
// list of unknown labels. Label tests check how names map to encodings.
std::string Utf8(std::string_view s) {
  std::string out;
  AppendUtf8As1252(s, out);
  return out;
}

TEST(Windows1252, KeepsWhatItHoldsAndFallsBackToBaseLetters) {
  struct Case {
    const char* utf8;
    const char* expected;
  };
  const Case cases[] = {
      {"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "\x80 \x93q\x94"},  // € and curly quotes
      {"\xC4\x8D\xC5\x99 \xC4\xB0", "cr I"},                       // č ř İ
      {"\xC5\x82\xC4\x91", "ld"},                                  // ł đ: strokes, no decomposition
      {"\xC7\xBE", "\xD8"},                                        // Ǿ decomposes to Ø, which 1252 has
      {"e\xCC\x81", "e"},                                          // decomposed é keeps its base
      {"\xE4\xB8\xAD \xCE\xB1", "? ?"},                             // no base letter in 1252
      {"\xEF\xBB\xBFok", "ok"},                                    // byte order mark dropped
      {"a\x01\x7F\tb\x0C", "a?\x7F\tb\x0C"},                       // controls but TAB, FF
      {"\xC2\x85", "?"},                                           // C1 control
      {"\xF0\x9F\x98\x80", "?"},                                   // outside the BMP
  };
  // Inputs are C strings, so no case can hold a NUL byte.
  for (const Case& c : cases) EXPECT_EQ(Utf8(c.utf8), c.expected) << c.utf8;
}

TEST(Windows1252, IllFormedUtf8GivesOneQuestionMarkPerMaximalPart) {
  EXPECT_EQ(Utf8("a\xE2\x82z"), "a?z");       // cut sequence: one replacement
  EXPECT_EQ(Utf8("\xC0\xAF"), "??");         // overlong: each byte
  EXPECT_EQ(Utf8("\xED\xA0\x80"), "???");    // surrogate
  EXPECT_EQ(Utf8("\xF4\x90\x80\x80"), "????");
  // A lead byte with nothing after it at the end of input still yields a "?".
  EXPECT_EQ(Utf8("end\xE2"), "end?");
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));
  EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 and a longer ASCII run"));
}

TEST(Windows1252, UndeclaredTextIsUtf8OnlyWhenValid) {
  std::string out;
  AppendUndeclaredAs1252("caf\xC3\xA9", out);
  EXPECT_EQ(out, "caf\xE9");
  // AppendUndeclaredAs1252 appends, so out is cleared before the next input.
  out.clear();
  // This input is not valid UTF-8, so its bytes are read as Windows-1252.
  AppendUndeclaredAs1252("caf\xE9 \x81\x80", out);  // 0x81 is undefined in 1252
  EXPECT_EQ(out, "caf\xE9 ?\x80");
}

TEST(Windows1252, LineEndsBecomeLf) {
  // CRLF and a lone CR each become one LF; the tail "\n\r\n" gives two.
  EXPECT_EQ(NormalizeLineEnds("a\r\nb\rc\n\r\n"), "a\nb\nc\n\n");
}

TEST(TextDecoder, GivesTheSameBytesForEveryCharsetCase) {
  testing::Decoding d;
  // One decoder reads every case in order, so state from one charset, such as an ISO-2022 shift,
  // must not carry into the next case.
  for (const testing::CharsetCase& c : testing::kCharsetCases) {
    std::string out;
    d.decoder.Append(c.charset, c.input, out);
    EXPECT_EQ(out, c.expected) << c.charset << ": " << c.input;
  }
}

TEST(TextDecoder, ReadsEveryBytePairOfTheDoubleByteCharsetsAsWindowsDoes) {
  testing::Decoding d;
  const std::string pairs = testing::AllBytePairs();
  for (const testing::PairsDigest& c : testing::kAllPairsDigests) {
    std::string out;
    d.decoder.Append(c.charset, pairs, out);
    // On mismatch the actual digest is printed in hex, the form kAllPairsDigests holds.
    EXPECT_EQ(testing::Fnv1a(out), c.digest) << c.charset << std::hex << " 0x" << testing::Fnv1a(out);
  }
}

TEST(TextDecoder, ReportsAnUnknownCharsetOnceAndReadsItAsUndeclared) {
  testing::Decoding d;
  std::string out;
  // Append returns false for an unknown label yet still appends the text, read as undeclared.
  EXPECT_FALSE(d.decoder.Append("X-Martian", "caf\xC3\xA9", out));
  EXPECT_FALSE(d.decoder.Append("x-martian", "abc", out));
  // An empty input adds nothing, but the label is still reported.
  EXPECT_FALSE(d.decoder.Append("bad\x01label", "", out));
  // A quoted known label and an empty label both return true.
  EXPECT_TRUE(d.decoder.Append("\"ISO-8859-2\"", "abc", out));
  EXPECT_TRUE(d.decoder.Append("", "abc", out));
  // out has gathered the text of all five calls.
  EXPECT_EQ(out, "caf\xE9" "abcabcabc");
  // The two spellings of martian are reported once, lowercased, and the control byte shows as "?";
  // taking the labels empties the list.
  EXPECT_EQ(d.decoder.TakeUnknownLabels(), (std::vector<std::string>{"x-martian", "bad?label"}));
  EXPECT_TRUE(d.decoder.TakeUnknownLabels().empty());
  // Blanks and quotes are stripped, the part from "*" on is dropped, and the name is lowercased.
  EXPECT_EQ(CanonicalCharset(" \"UTF-8*en\" "), "utf-8");
}

TEST(TextDecoder, LabelsAsTheWhatwgTableAndMailNameThem) {
  struct Case {
    const char* label;
    const char* encoding;
  };
  const Case cases[] = {
      {"ks_c_5601-1987", "euc-kr"}, {"ISO-8859-8-I", "iso-8859-8"}, {"x-sjis", "shift_jis"},
      {"x-euc-jp", "euc-jp"},       {"UTF8", "utf-8"},              {"latin1", "windows-1252"},
      {"unicode-1-1-utf-7", "utf-7"}, {"x-mac-roman", "macintosh"}, {"gb2312", "gbk"},
      {"csISO2022JP", "iso-2022-jp"}, {"iso-8859-9", "windows-1254"}, {"tis-620", "windows-874"},
      {"unicodeFFFE", "utf-16be"},  {"utf-16", "utf-16le"},         {"koi8-ru", "koi8-u"},
      {"cp932", "shift_jis"},       {"Shift-JIS", "shift_jis"},     {"ISO8859_15", "iso-8859-15"},
      {"KS_C_5601", "euc-kr"},      {"\"big5\"", "big5"},           {"x-user-defined", "windows-1252"},
      {"hz-gb-2312", "hz-gb-2312"}, {"iso-2022-kr", "iso-2022-kr"},   {"x-martian", ""},
      {"viscii", ""},               {"", ""},
  };
  // A label EncodingOfLabel does not know, the empty one too, maps to "".
  for (const Case& c : cases) EXPECT_EQ(EncodingOfLabel(c.label), c.encoding) << c.label;
}

}  // namespace
}  // namespace sorvane::mail
