// UTF-8 decoding and stepping over ill-formed input, and the Unicode tables across scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ansi_text.h"
#include "base/unicode_text.h"
#include "base/utf8.h"

namespace sorvane {
namespace {

// Character starts found stepping forward, and the same found stepping back from the end.
std::vector<size_t> StartsForward(std::string_view text) {
  std::vector<size_t> starts;
  // This loop ends only because NextUtf8Char moves at least one byte for every pos below the size,
  // ill-formed bytes included.
  for (size_t pos = 0; pos < text.size(); pos = NextUtf8Char(text, pos)) starts.push_back(pos);
  return starts;
}
std::vector<size_t> StartsBackward(std::string_view text) {
  std::vector<size_t> starts;
  // Each start is inserted at the front, so the backward walk yields the same ascending order as
  // StartsForward and the two can be compared directly.
  for (size_t pos = text.size(); pos > 0;) {
    pos = PrevUtf8Char(text, pos);
    starts.insert(starts.begin(), pos);
  }
  return starts;
}

TEST(Utf8, DecodesAndStepsTheSameWayBothDirections) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> cps;
    std::vector<size_t> starts;
  };
  const char32_t R = kReplacementCharacter;
  // The starts show how many bytes each bad sequence takes up. A cut-off prefix of a valid
  // character, such as E2 82, becomes one replacement over two bytes. Overlong, surrogate and
  // past-U+10FFFF forms become one replacement per byte.
  const Case cases[] = {
      {"ascii", "ab", {'a', 'b'}, {0, 1}},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {0xE9, 0x20AC, 0x1F600}, {0, 2, 5}},
      {"lone continuation bytes", "\x80\xBF" "a", {R, R, 'a'}, {0, 1, 2}},
      {"truncated three-byte character", "\xE2\x82" "a", {R, 'a'}, {0, 2}},
      {"lead then extra continuation", "\xC3\xA9\xA9", {0xE9, R}, {0, 2}},
      {"overlong two-byte form", "\xC0\xAF", {R, R}, {0, 1}},
      {"overlong three-byte form", "\xE0\x80\xAF", {R, R, R}, {0, 1, 2}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}, {0, 1, 2}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {0, 1, 2, 3}},
      {"four-byte start cut at the end", "\xF0\x9F\x98", {R}, {0}},
      {"bytes never used", "\xFE\xFF", {R, R}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> cps;
    // Decoding at each forward start gives exactly one code point per step, so the code points
    // line up with the starts.
    for (size_t pos : StartsForward(c.text)) cps.push_back(DecodeUtf8(c.text, pos).cp);
    EXPECT_EQ(cps, c.cps) << c.name;
    EXPECT_EQ(StartsForward(c.text), c.starts) << c.name;
    // PrevUtf8Char must group bytes the way NextUtf8Char does. For "\xE2\x82" "a", stepping back
    // from 2 must land on 0, not 1.
    EXPECT_EQ(StartsBackward(c.text), c.starts) << c.name;
  }
  // Past the end, decoding has length 0, NextUtf8Char returns the position unchanged and
  // PrevUtf8Char clamps to the text size, here 1.
  EXPECT_EQ(DecodeUtf8("a", 5).length, 0u);
  EXPECT_EQ(NextUtf8Char("a", 5), 5u);
  EXPECT_EQ(PrevUtf8Char("a", 5), 1u);
}

TEST(Utf8, EncodesAndValidates) {
  std::string out;
  // The surrogate D800 and 0x110000 have no UTF-8 form, so each is written as EF BF BD, the
  // replacement character.
  for (char32_t cp : {char32_t('A'), char32_t(0xE9), char32_t(0x4E2D), char32_t(0x1F600),
                      char32_t(0xD800), char32_t(0x110000)})
    AppendUtf8(cp, out);
  EXPECT_EQ(out, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(IsValidUtf8(out));
  EXPECT_TRUE(IsValidUtf8(""));
  // A lone Windows-1252 byte such as E9 and a truncated four-byte sequence both fail validation.
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));
  EXPECT_FALSE(IsValidUtf8("\xF0\x9F\x98"));
}

TEST(UnicodeText, FoldsCaseAcrossScriptsButNotAccents) {
  struct Case {
    const char* name;
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"latin", "Déjà VU", "déjà vu"},
      {"latin extended", "ŁÓDŹ Ěř", "łódź ěř"},
      {"greek, final sigma", "ΑΘΗΝΑ Αθήνα ΟΔΟΣ οδος", "αθηνα αθήνα οδοσ οδοσ"},
      {"cyrillic", "ПРИВЕТ Ёлка", "привет ёлка"},
      {"armenian", "ԱՐԱՄ", "արամ"},
      {"capital sharp s and kelvin sign", "\xE1\xBA\x9E \xE2\x84\xAA", "ß k"},
      {"dotted capital I has no simple folding", "\xC4\xB0", "\xC4\xB0"},
      {"cjk and emoji have no case", "中文 😀", "中文 😀"},
      {"ill-formed bytes", "A\xFF", "a\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendFoldedUtf8(c.text, out);
    EXPECT_EQ(out, c.folded) << c.name;
  }
}

TEST(UnicodeText, WordCharactersAndCells) {
  struct Case {
    char32_t cp;
    bool word;
    int cells;
  };
  // CJK, kana, Hangul, fullwidth forms and emoji take two cells. The combining acute accent and
  // the zero-width joiner take none, yet the accent counts as a word character. Dashes and the
  // no-break space do not count.
  const Case cases[] = {
      {'a', true, 1},     {'7', true, 1},      {' ', false, 1},    {'-', false, 1},
      {0xE9, true, 1},    {0x416, true, 1},    {0x3B1, true, 1},   {0x4E2D, true, 2},
      {0x3042, true, 2},  {0xAC00, true, 2},   {0xFF21, true, 2},  {0x1F600, false, 2},
      {0x0301, true, 0},  {0x200D, false, 0},  {0x2014, false, 1}, {0x00A0, false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWordCharacter(c.cp), c.word) << std::hex << c.cp;
    EXPECT_EQ(CharacterCells(c.cp), c.cells) << std::hex << c.cp;
  }
}

// Texts kept in a Windows-1252 file: as before where the code page holds them, else marked
// UTF-8; either way read back as typed.
TEST(AnsiText, KeepsTextAsWindows1252OrMarkedUtf8) {
  struct Case {
    const char* utf8;
    const char* kept;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},                   // é and € are in the code page
      {"\xD0\xBF\xD1\x80\xD0\xB8", "\xEF\xBB\xBF\xD0\xBF\xD1\x80\xD0\xB8"},  // Cyrillic is not
      {"\xC3\xAF\xC2\xBB\xC2\xBF!", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF!"},  // "ï»¿!" would read as the mark
      {"", ""},
  };
  for (const Case& c : cases) {
    // The second check is the round trip: every kept text, marked or not, reads back as the UTF-8
    // it came from.
    EXPECT_EQ(AnsiOrMarkedUtf8(c.utf8), c.kept) << c.utf8;
    EXPECT_EQ(Utf8OfAnsiOrMarked(c.kept), c.utf8) << c.utf8;
  }
  // AnsiWordsOf drops a word the code page cannot hold, such as the Cyrillic one, instead of
  // keeping it as marked UTF-8.
  EXPECT_EQ(AnsiWordsOf({"caf\xC3\xA9", "\xD0\xBF", "x"}), (std::vector<std::string>{"caf\xE9", "x"}));
}

}  // namespace
}  // namespace sorvane
