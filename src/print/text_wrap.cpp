// Word wrapping of a print text.
#include "print/text_wrap.h"

#include <algorithm>

namespace sorvane {

namespace {

// How far back from the last fitting character a space still makes a word break.
constexpr size_t kBreakSearchSpan = 20;

// Next line of TEXT from POS: its length up to the line end, and POS moved past the end
// (CR LF, LF or CR).
std::string_view NextSourceLine(std::string_view text, size_t& pos) {
  const size_t end = text.find_first_of("\r\n", pos);
  const size_t stop = end == std::string_view::npos ? text.size() : end;
  std::string_view line = text.substr(pos, stop - pos);
  pos = stop;
  if (pos < text.size()) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return line;
}

// Breaks one source line, appending its pieces. A piece's tail is measured again right
// away, which is where a line inserted after it would be visited next.
void WrapOneLine(std::string_view line, int maxWidth, const FitCounter& fit,
                 std::vector<std::string>& out) {
  // The tail after a word break is the rest of the line; no copy until a piece is final.
  for (;;) {
    const std::string_view measured = line.substr(0, std::min(line.size(), kMaxMeasuredChars));
    const int answer = fit(measured, maxWidth);
    const size_t fits = static_cast<size_t>(
        std::clamp(answer, 0, static_cast<int>(measured.size())));
    if (line.size() <= fits) {
      out.emplace_back(line);
      return;
    }
    // Positions are searched from the last fitting character back to the first that the span
    // allows, never before the line's first character.
    size_t cut = std::max<size_t>(fits, 1);
    size_t restStart = cut;
    if (fits > 0) {
      const size_t lowest = fits > kBreakSearchSpan ? fits - kBreakSearchSpan - 1 : 0;
      for (size_t i = fits; i-- > lowest;) {
        if (line[i] == ' ') {
          cut = i;
          restStart = i + 1;
          break;
        }
      }
    }
    out.emplace_back(line.substr(0, cut));
    line.remove_prefix(restStart);
    // A one-character break of a line's last character leaves nothing to print.
    if (line.empty()) return;
  }
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int maxWidth, const FitCounter& fit) {
  // Line ends at the end of the text make no lines.
  const size_t last = text.find_last_not_of("\r\n");
  if (last == std::string_view::npos) return {};
  text = text.substr(0, last + 1);

  std::vector<std::string> lines;
  size_t pos = 0;
  do {
    WrapOneLine(NextSourceLine(text, pos), maxWidth, fit, lines);
  } while (pos < text.size());
  return lines;
}

std::string WrapText(std::string_view text, int maxWidth, const FitCounter& fit) {
  const std::vector<std::string> lines = WrapLines(text, maxWidth, fit);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

}  // namespace sorvane
