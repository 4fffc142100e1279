// The three line colourers (BASIC, HTML, resource script): which stretches of a painted row are
// drawn over in which colour. The painter draws the spans; BASIC keywords may also be written
// back into the line in the chosen case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/edit/keywords.h"

namespace sorvane {

enum SyntaxColour : int32_t {
  kColourKeyword = 0,
  kColourString = 1,
  kColourComment = 2,
  kColourAsm = 3,
  kColourMeta = 4,
};

struct SyntaxSpan {
  int32_t col;       // 0-based column of the first byte
  std::string text;  // what to draw there
  int32_t colour;    // SyntaxColour
};

// keywordCase: 0 as typed, 1 upper, 2 capitalized, 3 lower.
std::vector<SyntaxSpan> edmColourBasic(const std::string& row, int32_t keywordCase,
                                       const KeywordTable& keywords);
std::vector<SyntaxSpan> edmColourHtml(const std::string& row, int32_t keywordCase,
                                      const KeywordTable& keywords);
std::vector<SyntaxSpan> edmColourRc(const std::string& row, const KeywordTable& keywords);

// The keyword in the form keywordCase asks for.
std::string edmKeywordForm(const std::string& typed, int32_t keywordCase);

}  // namespace sorvane
