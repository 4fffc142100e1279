// Wrapping a text into lines that fit a width, with the measuring left to the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// How many leading characters of LINE fit into MAXWIDTH (a printer DC's extent query, or a
// fake in tests). Answers outside 0..line length are clamped.
using FitCounter = std::function<int(std::string_view line, int maxWidth)>;

// Longest stretch of a line handed to one measurement.
constexpr size_t kMaxMeasuredChars = 8189;

// Lines end in CR LF, LF or CR; line ends at the end of the text are dropped. A line longer
// than what fits breaks at the last space among the last 20 fitting characters (the space
// disappears), otherwise hard after the fitting characters, and never after fewer than one.
std::vector<std::string> WrapLines(std::string_view text, int maxWidth, const FitCounter& fit);

// WrapLines joined with CR LF.
std::string WrapText(std::string_view text, int maxWidth, const FitCounter& fit);

}  // namespace sorvane
