// HTML to plain text for mail without a plain-text part: tags dropped, the contents of script,
// style and head dropped, entities decoded, block elements and <br> as line breaks, blanks
// collapsed outside <pre>.
#pragma once

#include <string>
#include <string_view>

#include "archive/forum_names.h"

namespace sorvane::mail {

// html is text in ENCODING already; so is the result, with LF line ends, and the characters
// its entities stand for are written in it too.
std::string HtmlToText(std::string_view html,
                       ForumEncoding encoding = ForumEncoding::kWindows1252);

}  // namespace sorvane::mail
