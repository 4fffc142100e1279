// HTML to plain text for mail without a plain-text part: tags dropped, the contents of script,
// style and head dropped, entities decoded, block elements and <br> as line breaks, blanks
// collapsed outside <pre>.
#pragma once

#include <string>
#include <string_view>

namespace sorvane::mail {

// html is Windows-1252 text already; so is the result, with LF line ends.
std::string HtmlToText(std::string_view html);

}  // namespace sorvane::mail
