// Byte-string helpers of the editor over Windows-1252 text: the word count, the hard wrap and
// the conversions applied to text on its way in. The case transforms live in base/ansi_case.h.
#pragma once

#include <string>

#include "base/ansi_case.h"

namespace sorvane {

int edmCountWords(const std::string& text);
// The same for UTF-8 text, counted by characters.
int edmCountWordsUtf8(const std::string& text);

// Turns the last space before a line grows past width + 1 into a CR; the length is kept.
std::string edmHardWrap(std::string text, int width, bool cleanControls);
// The same for UTF-8 text, the width counted in screen cells (two for a wide character, none
// for a combining mark).
std::string edmHardWrapUtf8(std::string text, int width, bool cleanControls);

// Two NULs become two spaces, remaining NULs go; true when the text held a NUL.
bool edmCleanNuls(std::string& text);
std::string edmExpandTabs(const std::string& text, int tabSize);
// Every CR LF, lone LF and lone CR becomes CR LF.
std::string edmNormalizeLineEnds(const std::string& text);
// Every CR LF and every lone LF becomes a lone CR.
std::string edmLineEndsToCr(const std::string& text);
// Every byte `from` becomes the text `to`.
std::string edmReplaceByte(const std::string& text, char from, const char* to);
// Every occurrence of `from` (not empty) becomes `to`.
std::string edmReplaceAll(const std::string& text, const std::string& from, const std::string& to);

}  // namespace sorvane
