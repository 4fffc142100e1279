// The information dialog's texts, its address check and the RTF reader's pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/version.h"
#include "dialogs/info_text.h"

namespace sorvane {
namespace {

TEST(InfoText, ReaderHandsOutPiecesUntilNothingIsLeft) {
  // With an 8-byte buffer the 18 bytes come out as 8, 8 and 2; each Read returns the count it
  // copied, and 0 once the text is used up, which ends the loop below.
  const std::string text = "{\\rtf1 0123456789}";  // 18 bytes
  RtfStreamReader reader;
  reader.Start(&text);
  char buffer[8];
  std::string read;
  std::vector<size_t> pieces;
  for (size_t n; (n = reader.Read(buffer, sizeof buffer)) != 0;) {
    pieces.push_back(n);
    read.append(buffer, n);
  }
  EXPECT_EQ(pieces, (std::vector<size_t>{8, 8, 2}));
  EXPECT_EQ(read, text);
  EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);  // and stays at the end

  // Start rewinds to offset 0, so the first three bytes come back after the text was read to the
  // end.
  reader.Start(&text);  // a new start reads from the beginning again
  EXPECT_EQ(reader.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "{\\r");
}

// Every case returns 0: no Start yet, an empty text, and a null or zero-size buffer while three
// bytes are still unread.
TEST(InfoText, ReaderWithoutTextOrBufferDeliversNothing) {
  RtfStreamReader reader;
  char buffer[4];
  EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
  const std::string empty;
  reader.Start(&empty);
  EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
  const std::string text = "abc";
  reader.Start(&text);
  EXPECT_EQ(reader.Read(nullptr, 4), 0u);
  EXPECT_EQ(reader.Read(buffer, 0), 0u);
}

// The check is an exact, case-sensitive match: one extra character, the site in capitals, an empty
// string or a null pointer are all refused.
TEST(InfoText, OnlyTheProgramsOwnAddressesAreOpened) {
  EXPECT_TRUE(IsProgramAddress(kPublisherAddress));
  EXPECT_TRUE(IsProgramAddress(kMaintainerAddress));
  EXPECT_TRUE(IsProgramAddress(kDonationAddress));
  const std::string longer = std::string(kMaintainerAddress) + "x";
  for (const char* other : {"", "calc.exe", "https://sorvane.example", longer.c_str(),
                            "HTTPS://SORVANE.EXAMPLE/"})
    EXPECT_FALSE(IsProgramAddress(other)) << other;
  EXPECT_FALSE(IsProgramAddress(nullptr));
}

TEST(InfoText, EveryAddressIsOnTheProgramsOwnSite) {
  const std::string own = "https://sorvane.example/";
  for (const char* address : {kPublisherAddress, kMaintainerAddress, kDonationAddress})
    EXPECT_EQ(std::string(address).compare(0, own.size(), own), 0) << address;
  const std::string& text = PlainInfoText();
  int found = 0;
  for (size_t at = 0; (at = text.find("https://", at)) != std::string::npos; at += 8, ++found)
    EXPECT_EQ(text.compare(at, own.size(), own), 0) << text.substr(at, 40);
  EXPECT_EQ(found, 4);  // three helpful links and the donation page
}

TEST(InfoText, BannerAndCredits) {
  EXPECT_EQ(InfoBannerText(), "        " SORVANE_TITLE);
  const std::string credits = InfoCreditsText();
  const size_t lineEnd = credits.find("\r\n");
  ASSERT_NE(lineEnd, std::string::npos);
  // Exactly one CR LF; the second line starts with exactly ten blanks, as the byte after them at
  // lineEnd + 12 must not be a blank.
  EXPECT_EQ(credits.find("\r\n", lineEnd + 2), std::string::npos);  // two lines
  EXPECT_EQ(credits.compare(lineEnd + 2, 10, std::string(10, ' ')), 0);
  EXPECT_NE(credits.at(lineEnd + 12), ' ');
}

TEST(InfoText, PlainDocumentHasTheTitleBlockAndTheSectionsInOrder) {
  const std::string& text = PlainInfoText();
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // CR LF line ends
  // The search starts at offset 1, so text[i - 1] stays inside the string; every line feed must
  // follow a carriage return.
  for (size_t i = 0; (i = text.find('\n', i + 1)) != std::string::npos;)
    ASSERT_EQ(text[i - 1], '\r') << "at " << i;
  EXPECT_EQ(text.compare(0, 57, std::string(56, ' ') + "S"), 0);
  const size_t second = text.find("\r\n") + 2;
  EXPECT_EQ(text.compare(second, 51, std::string(50, ' ') + "M"), 0);
  size_t at = 0;
  for (const char* heading : {"\r\nDISCLAIMERS\r\n", "\r\nMANUAL\r\n", "\r\nHELPFUL LINKS\r\n",
                              "\r\nCREDITS\r\n", "\r\nDONATIONS\r\n", "\r\nFINALLY\r\n",
                              "\r\nTo-do List\r\n\t", "\r\nHistory\r\n\t"}) {
    const size_t found = text.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    // Resuming one byte past each hit forces the listed order; the last two headings must be
    // followed by a tab.
    at = found + 1;
  }
}

}  // namespace
}  // namespace sorvane
