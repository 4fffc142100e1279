// What the information dialog shows and opens: the plain-text document (for when RichEdit is
// missing), the credits, the fixed web addresses with their questions, and the reader that
// hands the RTF document to RichEdit piece by piece.
#pragma once

#include <cstddef>
#include <string>

namespace sorvane {

// The only addresses the dialog ever opens.
extern const char kPublisherAddress[];
extern const char kMaintainerAddress[];
extern const char kDonationAddress[];

// True only for one of the three addresses above, compared byte for byte.
bool IsProgramAddress(const char* address);

// The banner's caption (eight leading blanks, the name and the version).
std::string InfoBannerText();

// The two credit lines joined by CR LF; the second begins with ten blanks.
std::string InfoCreditsText();

// The document as plain text with CR LF line ends, one line per paragraph.
const std::string& PlainInfoText();

// Reads a text from the start in pieces of at most the size asked for.
class RtfStreamReader {
 public:
  void Start(const std::string* text) {
    text_ = text;
    position_ = 0;
  }
  // Copies the next piece into BUFFER and returns its length; 0 once everything was read.
  size_t Read(char* buffer, size_t requested);

 private:
  const std::string* text_ = nullptr;
  size_t position_ = 0;
};

}  // namespace sorvane
