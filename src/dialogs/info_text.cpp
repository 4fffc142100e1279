// What the information dialog shows and opens, and the RTF reader.
#include "dialogs/info_text.h"

#include <algorithm>
#include <cstring>

#include "base/version.h"

namespace sorvane {

// These three addresses are the only ones IsProgramAddress accepts, and so the only ones
// OpenWebPage hands to the shell.
const char kPublisherAddress[] = "https://sorvane.example/news/";
const char kMaintainerAddress[] = "https://sorvane.example/";
const char kDonationAddress[] = "https://sorvane.example/donate";

bool IsProgramAddress(const char* address) {
  // A null address is refused before strcmp, which could not take it.
  if (!address) return false;
  // The comparison is exact, byte for byte: an address that differs in case or only by a trailing
  // slash returns false.
  for (const char* own : {kPublisherAddress, kMaintainerAddress, kDonationAddress})
    if (std::strcmp(address, own) == 0) return true;
  return false;
}

// The version is joined by literal concatenation at compile time, so SORVANE_VERSION_TEXT must
// expand to a string literal.
std::string InfoBannerText() { return "        Sorvane " SORVANE_VERSION_TEXT; }

// Builds a new string on each call, with the second line's leading blanks kept as they are.
std::string InfoCreditsText() {
  return "User-interface engine by the Sorvane project, 2008\r\n"
         "          Archive conversion by the Sorvane contributors";
}

const std::string& PlainInfoText() {
  // A function-local static, built once on the first call with thread-safe initialisation; the
  // returned reference stays valid until the program ends.
  static const std::string text =
    "                                                        Sorvane\r\n"
    "                                                  Mailing-list archive reader\r\n"
    "                                                    by the Sorvane contributors\r\n"
    "\r\n"
    "DISCLAIMERS\r\n"
    "Sorvane is offered as it is, without any warranty. The messages of the archive were written by the members of the mailing lists; their authors own them, and neither the Sorvane project nor its contributors answer for what they say.\r\n"
    "\r\n"
    "MANUAL\r\n"
    "Type one or more words into the query box and press Enter, F5 or Find. \"Find all words\" lists the messages that hold every word, \"Find any word\" those that hold at least one of them, and \"Find exact match\" those that hold the words as one phrase. Case does not matter.\r\n"
    "\r\n"
    "Tick the forums a search should cover in the list on the left, or choose one forum in the scope box. The field box chooses whether the whole message, only the subject or only the author is searched. Clicking a forum's name lists all of its messages; the header buttons above the list sort them by topic, name, date or forum.\r\n"
    "\r\n"
    "Select a message in the list to read it in the viewer below. The Cfg button sets the viewer's font and size, grid lines and word wrap (also Ctrl+G and Ctrl+W). Right-click the viewer for copying, printing (Ctrl+P) and the favourites: Ctrl+B adds the shown message to the Favorites forum, Ctrl+D deletes the shown favourite. F3 finds the query's words in the shown message.\r\n"
    "\r\n"
    "Tip: a phrase search inside the viewer (F3) works best with word wrap switched off, since a wrapped line may split the phrase.\r\n"
    "\r\n"
    "HELPFUL LINKS\r\n"
    "https://sorvane.example/news/\r\n"
    "   News about Sorvane and its archive.\r\n"
    "\r\n"
    "https://sorvane.example/\r\n"
    "   The Sorvane project's web site, with the latest version of Sorvane.\r\n"
    "\r\n"
    "https://sorvane.example/source/\r\n"
    "   The source code, for everyone who wishes to contribute.\r\n"
    "\r\n"
    "CREDITS\r\n"
    "The user-interface engine (the editor, the list and the buttons) and the conversion of the mailing-list archive into forums were written by the Sorvane project and its contributors.\r\n"
    "\r\n"
    "DONATIONS\r\n"
    "Sorvane is free. If it is useful to you and you wish to support its upkeep, a small donation is welcome at https://sorvane.example/donate\r\n"
    "\r\n"
    "FINALLY\r\n"
    "The archive files (FORUM1.IDX and FORUM1.DAT up to FORUM15.IDX and FORUM15.DAT) belong in the program's folder, beside Sorvane.exe; the settings are kept in Sorvane.ini in the same folder. Thank you for using Sorvane.\r\n"
    "\r\n"
    "\r\n"
    "The Sorvane contributors\r\n"
    "\r\n"
    "To-do List\r\n"
    "\tAn importer for mailbox files, so that newer messages can join the archive.\r\n"
    "\r\n"
    "History\r\n"
    "\t10.02.08  First release.\r\n"
    "\r\n";
  return text;
}

size_t RtfStreamReader::Read(char* buffer, size_t requested) {
  // Returns 0 before Start, after the end of the text, or for a null buffer, and EM_STREAMIN reads
  // a 0 as the end of the stream.
  if (!text_ || position_ >= text_->size() || !buffer) return 0;
  // The copy is bounded by both the request and what is left. Example: a 5,000-byte text read with
  // a request of 4,096 gives 4,096, then 904, then 0.
  const size_t count = std::min(requested, text_->size() - position_);
  std::memcpy(buffer, text_->data() + position_, count);
  // Advancing the position lets the next call resume where this one stopped.
  position_ += count;
  return count;
}

}  // namespace sorvane
