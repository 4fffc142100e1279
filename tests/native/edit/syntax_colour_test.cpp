// The three line colourers: which stretches of a row get which colour.
#include <gtest/gtest.h>

#include "controls/edit/keywords.h"
#include "controls/edit/syntax_colour.h"

namespace sorvane {
namespace {

// One expected coloured stretch: the row column where it starts, its text as the colourer hands it
// back (keyword case already applied, e.g. "REM" for a typed "rem"), and the colour constant.
struct Expected {
  int32_t col;
  std::string text;
  int32_t colour;
};

// The count is checked with ASSERT so that a mismatch returns before the loop indexes past the end
// of the shorter vector; each field failure names the row and the span index.
void ExpectSpans(const std::vector<SyntaxSpan>& spans, const std::vector<Expected>& expected,
                 const std::string& row) {
  ASSERT_EQ(spans.size(), expected.size()) << row;
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].col, expected[i].col) << row << " span " << i;
    EXPECT_EQ(spans[i].text, expected[i].text) << row << " span " << i;
    EXPECT_EQ(spans[i].colour, expected[i].colour) << row << " span " << i;
  }
}

TEST(SyntaxColourTest, BasicRows) {
  const KeywordTable basic = edmBasicKeywordTable();
  struct Case {
    std::string row;
    int32_t keywordCase;
    std::vector<Expected> spans;
  };
  // keywordCase 1 rewrites keywords in upper case ("REMAIN$"), 2 capitalises them ("Print"), and 0
  // and 3 leave them as typed. Only coloured stretches produce spans, so "a! = 1" yields none: the
  // "!" after a name does not start an asm line.
  const Case cases[] = {
      {"x = 1 ' note", 1, {{6, "' note", kColourComment}}},
      {"rem all of it", 1, {{0, "REM all of it", kColourComment}}},
      {"a$ = remain$(b$)", 1, {{5, "REMAIN$", kColourKeyword}}},
      {"print \"open", 2, {{0, "Print", kColourKeyword}, {6, "\"open", kColourString}}},
      {"print \"a\" 'x", 0, {{0, "print", kColourKeyword}, {6, "\"a\"", kColourString},
                             {10, "'x", kColourComment}}},
      {"! mov eax, 1 ; c", 1, {{0, "! mov eax, 1 ", kColourAsm}, {13, "; c", kColourComment}}},
      {"a! = 1", 1, {}},
      {"asm nop ; c", 1, {{0, "ASM nop ", kColourAsm}, {8, "; c", kColourComment}}},
      {"#xbforms x", 1, {{0, "#XBForms x", kColourMeta}}},
      {"x = _ more", 1, {{4, "_ more", kColourComment}}},
      {"dim x", 3, {{0, "dim", kColourKeyword}}},
  };
  for (const Case& c : cases) ExpectSpans(edmColourBasic(c.row, c.keywordCase, basic), c.spans, c.row);
}

TEST(SyntaxColourTest, HtmlAndResourceRows) {
  const KeywordTable html = edmHtmlKeywordTable();
  // Only text inside tags is coloured. The tag and attribute names become keywords and the quoted
  // value becomes a string, while "a link" and all of "table a b" get no span. Column 28 is the
  // "a" of the closing "</a>".
  ExpectSpans(edmColourHtml("see <a href=\"x.htm\">a link</a>", 1, html),
              {{5, "A", kColourKeyword}, {7, "HREF", kColourKeyword},
               {12, "\"x.htm\"", kColourString}, {28, "A", kColourKeyword}},
              "html");
  ExpectSpans(edmColourHtml("table a b", 1, html), {}, "outside tags");

  const KeywordTable rc = edmRcKeywordTable();
  // In a resource row, "//" inside the string is not taken as a comment. The keyword keeps its
  // typed case "Icon", although the BASIC and HTML colourers upper-case keywords.
  ExpectSpans(edmColourRc("Icon \"a//b\" // note", rc),
              {{0, "Icon", kColourKeyword}, {5, "\"a//b\"", kColourString},
               {12, "// note", kColourComment}},
              "rc");
  ExpectSpans(edmColourRc("BEGIN", rc), {{0, "BEGIN", kColourKeyword}}, "keyword at the end");
}

}  // namespace
}  // namespace sorvane
