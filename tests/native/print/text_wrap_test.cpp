// Wrapping a print text with a fixed-pitch fake measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/text_wrap.h"

namespace sorvane {
namespace {

using Lines = std::vector<std::string>;

// Every character is 10 units wide; counts what it was asked to measure.
struct FixedPitch {
  int calls = 0;
  size_t longest = 0;
  FitCounter Counter() {
    return [this](std::string_view line, int maxWidth) {
      ++calls;
      longest = std::max(longest, line.size());
      return std::min(static_cast<int>(line.size()), maxWidth / 10);
    };
  }
};

TEST(WrapLines, LineEndsAndShortLines) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  } cases[] = {
      {"empty", "", {}},
      {"line ends only", "\r\n\r\n\n\r", {}},
      {"empty line kept between", "a\r\n\r\nb", {"a", "", "b"}},
      {"trailing line ends dropped", "a\r\nb\r\n\r\n\n", {"a", "b"}},
      {"LF and CR alone end lines", "a\nb\rc\r\n\nd", {"a", "b", "c", "", "d"}},
      {"leading empty lines stay", "\r\n\r\nx", {"", "", "x"}},
      {"exactly the width", "0123456789", {"0123456789"}},
      {"other spaces stay", "  a  b ", {"  a  b "}},
  };
  FixedPitch measure;
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, 100, measure.Counter()), c.lines) << c.name;
}

TEST(WrapLines, BreaksAtTheLastSpaceWithinReachOrHard) {
  const std::string x200(200, 'x');
  struct Case {
    const char* name;
    std::string text;
    int width;
    Lines lines;
  } cases[] = {
      {"hard break of a long word", x200, 800,
       {std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x')}},
      {"word moves to the next line, space gone", "hello wonderful", 100,
       {"hello", "wonderful"}},
      {"last space is used", "ab cd ef ghij", 100, {"ab cd ef", "ghij"}},
      // 30 fitting characters: the space at position 9 lies 21 back from the last fitting
      // one, out of reach.
      {"space too far back breaks hard", "aaaaaaaa " + std::string(40, 'b'), 300,
       {"aaaaaaaa " + std::string(21, 'b'), std::string(19, 'b')}},
      // The space 20 back from the last fitting character (1-based position 10 of 30) is the
      // farthest one still searched.
      {"space at the edge of reach", "aaaaaaaaa " + std::string(40, 'b'), 300,
       {"aaaaaaaaa", std::string(40, 'b').substr(0, 30), std::string(10, 'b')}},
      {"nothing fits: one character a line", "abc", 5, {"a", "b", "c"}},
      {"negative width", "ab", -50, {"a", "b"}},
      {"a space first on the line gives an empty head", " abcdef", 30, {"", "abc", "def"}},
      // Only spaces among the fitting characters count, not one right after them.
      {"tail wrapped again", "aaa bbb ccc ddd", 70, {"aaa", "bbb", "ccc ddd"}},
  };
  FixedPitch measure;
  for (const Case& c : cases)
    EXPECT_EQ(WrapLines(c.text, c.width, measure.Counter()), c.lines) << c.name;
}

TEST(WrapLines, MeasurerAnswersAreClamped) {
  const std::string text = "abcdef";
  EXPECT_EQ(WrapLines(text, 0, [](std::string_view, int) { return 1000; }), Lines{"abcdef"});
  EXPECT_EQ(WrapLines(text, 0, [](std::string_view, int) { return -3; }),
            (Lines{"a", "b", "c", "d", "e", "f"}));
}

TEST(WrapLines, LongLinesAreMeasuredInBoundedStretchesOncePerPiece) {
  // 100000 characters with no line end: each piece costs one measurement of at most the
  // bounded stretch.
  const std::string text(100000, 'y');
  FixedPitch measure;
  const Lines lines = WrapLines(text, 1000000, measure.Counter());
  ASSERT_EQ(lines.size(), (100000 + kMaxMeasuredChars - 1) / kMaxMeasuredChars);
  EXPECT_EQ(lines[0].size(), kMaxMeasuredChars);
  EXPECT_EQ(measure.longest, kMaxMeasuredChars);
  EXPECT_EQ(measure.calls, static_cast<int>(lines.size()));
}

TEST(WrapText, JoinsWithCrLf) {
  FixedPitch measure;
  EXPECT_EQ(WrapText("a\r\n\r\nb\r\n", 100, measure.Counter()), "a\r\n\r\nb");
  EXPECT_EQ(WrapText("hello wonderful\nx", 100, measure.Counter()), "hello\r\nwonderful\r\nx");
  EXPECT_EQ(WrapText("\n\n", 100, measure.Counter()), "");
}

}  // namespace
}  // namespace sorvane
