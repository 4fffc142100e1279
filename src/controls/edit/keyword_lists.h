// The word lists behind the editor's three keyword tables (BASIC, HTML, resource script).
#pragma once

namespace sorvane {

extern const char* const kBasicKeywordList[];
extern const int kBasicKeywordListCount;
extern const char* const kHtmlKeywordList[];
extern const int kHtmlKeywordListCount;
extern const char* const kRcKeywordList[];
extern const int kRcKeywordListCount;

}  // namespace sorvane
