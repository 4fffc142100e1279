// Decoding single messages: headers, encoded words, the MIME walk, transfer encodings, HTML,
// dates.
#include <gtest/gtest.h>

#include "mail/html_text.h"
#include "mail/mail_date.h"
#include "mail/mail_header.h"
#include "mail/mail_message.h"
#include "mail/transfer_encoding.h"
#include "test_converter.h"

namespace sorvane::mail {
namespace {

class MailDecode : public ::testing::Test {
 protected:
  DecodedMessage Decode(std::string_view raw) { return DecodeMessage(raw, d_.decoder); }
  std::string Header(std::string_view value) { return DecodeHeaderText(value, d_.decoder); }
  testing::Decoding d_;
};

TEST_F(MailDecode, UnfoldsHeadersWithLfOrCrLf) {
  for (const char* eol : {"\n", "\r\n"}) {
    std::string raw = std::string("Subject: a long\n\tsubject\nFrom: Ann <ann@x.org>\n\nBody\n");
    std::string text;
    for (char c : raw) text += c == '\n' ? std::string(eol) : std::string(1, c);
    DecodedMessage m = Decode(text);
    EXPECT_EQ(m.subject, "a long subject");
    EXPECT_EQ(m.authorName, "Ann");
    EXPECT_EQ(m.body, "Body\n");  // CR LF became LF
  }
}

TEST_F(MailDecode, EncodedWords) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"=?utf-8?q?caf=C3=A9?=", "caf\xE9"},
      {"=?ISO-8859-1?B?Y2Fm6Q==?=", "caf\xE9"},
      {"=?utf-8?q?a?= =?utf-8?q?b?=", "ab"},                  // blanks between words dropped
      {"=?utf-8?q?a?=\t  =?iso-8859-1?q?b?= c", "ab c"},
      {"=?utf-8?q?=C3?= =?utf-8?q?=A9t=C3=A9?=", "\xE9t\xE9"},  // a character split in two words
      {"Re: =?utf-8?q?x_y?= z", "Re: x y z"},                // underscore is a blank
      {"=?utf-8*en?q?ok?=", "ok"},                            // RFC 2231 language
      {"=?utf-8?x?nope?=", "=?utf-8?x?nope?="},               // not an encoded word
      {"=?utf-8?q?unclosed", "=?utf-8?q?unclosed"},
      {"caf\xC3\xA9 raw", "caf\xE9 raw"},                     // 8-bit UTF-8 without a word
      {"caf\xE9 raw", "caf\xE9 raw"},                         // 8-bit Latin-1
  };
  for (const Case& c : cases) EXPECT_EQ(Header(c.value), c.expected) << c.value;
}

TEST_F(MailDecode, OneSubjectInThreeCharsetsSplitAcrossLines) {
  DecodedMessage m = Decode(
      "Subject: =?utf-8?B?xYE=?= =?iso-8859-1?q?=E9t=E9?=\n"
      " =?koi8-r?b?8NLJ1w==?= =?windows-1252?q?=80?=\n\nx\n");
  EXPECT_EQ(m.subject, "L\xE9t\xE9????\x80");
}

TEST_F(MailDecode, Senders) {
  struct Case {
    const char* from;
    const char* name;
    const char* address;
  };
  const Case cases[] = {
      {"Ann Lee <ann@x.org>", "Ann Lee", "ann@x.org"},
      {"\"Lee, Ann\" <ann@x.org>", "Lee, Ann", "ann@x.org"},
      {"ann@x.org (Ann Lee)", "Ann Lee", "ann@x.org"},
      {"<ann@x.org>", "", "ann@x.org"},
      {"ann@x.org", "", "ann@x.org"},
      {"=?utf-8?q?J=C3=BCrgen?= M <j@x.de>", "J\xFCrgen M", "j@x.de"},
      {"\"=?utf-8?q?J=C3=BCrgen?=\" <j@x.de>", "J\xFCrgen", "j@x.de"},
      {"Ann <a@x>, Bob <b@x>", "Ann", "a@x"},
      {"\"ann@x.org\" <ann@x.org>", "", "ann@x.org"},
      {"ann at x.org (Ann)", "Ann", "ann at x.org"},  // Pipermail's form
  };
  for (const Case& c : cases) {
    Mailbox box = ParseMailbox(c.from, d_.decoder);
    EXPECT_EQ(box.name, c.name) << c.from;
    EXPECT_EQ(box.address, c.address) << c.from;
  }
}

TEST_F(MailDecode, MessageWithoutDateOrFromOrBody) {
  DecodedMessage m = Decode("Subject: bare\n");
  EXPECT_EQ(m.subject, "bare");
  EXPECT_FALSE(m.hasDate);
  EXPECT_EQ(AuthorOf(m), "");
  EXPECT_EQ(m.body, "");
  EXPECT_TRUE(m.isMail);
  EXPECT_FALSE(Decode("no header at all\n\nbody\n").isMail);
  EXPECT_EQ(Decode("Subject: s\n\n\n\n").body, "");
}

TEST_F(MailDecode, NestedMultipartTakesTheFirstPlainPartAndListsAttachments) {
  const char* raw =
      "From: a@x\nMIME-Version: 1.0\n"
      "Content-Type: multipart/mixed; boundary=\"outer\"\n\n"
      "preamble\n"
      "--outer\n"
      "Content-Type: multipart/alternative; boundary=inner\n\n"
      "--inner\n"
      "Content-Type: text/plain; charset=iso-8859-1\n"
      "Content-Transfer-Encoding: quoted-printable\n\n"
      "Caf=E9 is soft=\n"
      " broken=3D\n"
      "--inner\n"
      "Content-Type: text/html\n\n"
      "<p>not this</p>\n"
      "--inner--\n"
      "--outer\n"
      "Content-Type: application/octet-stream; name=\"data.bin\"\n"
      "Content-Transfer-Encoding: base64\n\n"
      "AAECAwQ=\n"
      "--outer\n"
      "Content-Type: text/plain\n"
      "Content-Disposition: attachment; filename*=utf-8''r%C3%A9sum%C3%A9.txt\n\n"
      "ten bytes!\n"
      "--outer--\n"
      "epilogue\n";
  DecodedMessage m = Decode(raw);
  EXPECT_EQ(m.body,
            "Caf\xE9 is soft broken=\n"
            "\n"
            "[attachment: data.bin, 5 bytes]\n"
            "[attachment: r\xE9sum\xE9.txt, 10 bytes]\n");
  EXPECT_TRUE(m.problems.empty());
}

TEST_F(MailDecode, HtmlOnlyMessageBecomesText) {
  DecodedMessage m = Decode(
      "Content-Type: text/html; charset=utf-8\n\n"
      "<html><head><title>T</title><style>p{}</style></head><body>"
      "<p>Hello&nbsp;&amp; <b>bold</b>\n   world</p><script>x()</script>"
      "<div>caf&eacute; &#8364; &#x263A;<br>next</div><pre>  a\n  b</pre></body></html>\n");
  EXPECT_EQ(m.body, "Hello & bold world\ncaf\xE9 \x80 ?\nnext\n  a\n  b\n");
}

TEST_F(MailDecode, BrokenInputStillDecodesWhatItCan) {
  // Base64 cut in the middle of a group, an unknown charset, a multipart without its end.
  DecodedMessage m = Decode(
      "Content-Type: multipart/mixed; boundary=b\n\n"
      "--b\n"
      "Content-Type: text/plain; charset=x-martian\n"
      "Content-Transfer-Encoding: base64\n\n"
      "aGVsbG8gd29y!bGQ\n");
  EXPECT_EQ(m.body, "hello world\n");
  EXPECT_EQ(m.problems.size(), 2u);  // broken base64, cut short
  EXPECT_EQ(m.unknownCharsets, std::vector<std::string>{"x-martian"});
}

TEST_F(MailDecode, ForwardedMessageIsShownInline) {
  // A person forwarding mail: the message keeps its own author and date.
  DecodedMessage m = Decode(
      "From: Ann <ann@x>\nDate: Tue, 2 Jan 2018 09:00:00 +0000\n"
      "Content-Type: multipart/mixed; boundary=b\n\n"
      "--b\n\nwrapped by the list\n"
      "--b\n"
      "Content-Type: message/rfc822\n\n"
      "From: Bob <bob@x>\nSubject: real\nDate: Mon, 1 Jan 2018 10:00:00 +0000\n\ninner text\n"
      "--b--\n");
  EXPECT_EQ(m.body,
            "wrapped by the list\n\n"
            "-------- Forwarded message --------\n"
            "Subject: real\nFrom: Bob <bob@x>\nDate: January 01, 2018 10:00 AM\n\n"
            "inner text\n");
  EXPECT_EQ(m.authorName, "Ann");
  EXPECT_EQ(ArchiveDateText(m.date), "January 02, 2018 09:00 AM");
}

TEST_F(MailDecode, MessageIdAndListId) {
  DecodedMessage m = Decode(
      "Message-ID:\n <abc@x.org>\nList-Id: USRP users <usrp.lists.x.org>\n\n");
  EXPECT_EQ(m.messageId, "abc@x.org");
  EXPECT_EQ(m.listId, "USRP users");
  EXPECT_EQ(Decode("List-Id: <dev.lists.x.org>\n\n").listId, "dev.lists.x.org");
}

TEST(TransferEncoding, QuotedPrintableAndBase64Edges) {
  std::string out;
  AppendQuotedPrintable("a=3Db=3db = \r\nc=\n=ZZ=4", out);
  EXPECT_EQ(out, "a=b=b c=ZZ=4");
  out.clear();
  EXPECT_TRUE(AppendBase64("aGVs\nbG8=\n", out));
  EXPECT_EQ(out, "hello");
  out.clear();
  EXPECT_FALSE(AppendBase64("aGVsbG8", out));  // padding missing: still decoded
  EXPECT_EQ(out, "hello");
  out.clear();
  EXPECT_FALSE(AppendBase64("a", out));
  EXPECT_EQ(out, "");
}

TEST(MailDate, ReadsTheUsualFormsInUtc) {
  struct Case {
    const char* text;
    const char* expected;  // archive date, or "" when unreadable
  };
  const Case cases[] = {
      {"Sat, 27 Apr 2019 04:38:49 +0200 (CEST)", "April 27, 2019 02:38 AM"},
      {"27 Apr 2019 23:30 -0130", "April 28, 2019 01:00 AM"},
      {"Thu, 31 Dec 1998 23:59:59 EST", "January 01, 1999 04:59 AM"},
      {"Mon, 1 Mar 99 12:00:00 GMT", "March 01, 1999 12:00 PM"},
      {"Mon, 1 Mar 05 00:05:00 +0000", "March 01, 2005 12:05 AM"},
      {"Tue May  7 10:00:00 2019", "May 07, 2019 10:00 AM"},
      {"29-Feb-2020 12:00:00 +0100", "February 29, 2020 11:00 AM"},
      {"Wed, 10 Jun 2020 10:00:00 +9999", "June 10, 2020 10:00 AM"},  // bad zone: UTC
      {"Mon, 1 Mar 2021 00:01+0000", "March 01, 2021 12:01 AM"},       // zone glued to the time
      {"1 Mar 2021 10:00:00-0130", "March 01, 2021 11:30 AM"},
      {"1 Mar 2021 10:00 UT", "March 01, 2021 10:00 AM"},
      {"1 Mar 2021 10:00 EDT", "March 01, 2021 02:00 PM"},
      {"1 Mar 2021 10:00 cdt", "March 01, 2021 03:00 PM"},
      {"1 Mar 2021 10:00 MST", "March 01, 2021 05:00 PM"},
      {"1 Mar 2021 10:00 PDT", "March 01, 2021 05:00 PM"},
      {"1 Mar 2021 10:00 Z", "March 01, 2021 10:00 AM"},
      {"1 Mar 2021 10:00 A", "March 01, 2021 10:00 AM"},   // military letters count as UTC
      {"1 Mar 2021 10:00 Y", "March 01, 2021 10:00 AM"},
      {"1 Mar 2021 10:00 CET", "March 01, 2021 09:00 AM"},
      {"1 Jul 2021 10:00 CEST", "July 01, 2021 08:00 AM"},
      {"1 Jul 2021 10:00 BST", "July 01, 2021 09:00 AM"},
      {"1 Jul 2021 10:00 JST", "July 01, 2021 01:00 AM"},
      {"1 Jul 2021 10:00 GMT+0200", "July 01, 2021 08:00 AM"},
      {"Wed, 5 Aug 2020 06:09:22 PM EDT", "August 05, 2020 10:09 PM"},  // AM and PM
      {"Wed, 5 Aug 2020 12:30 AM", "August 05, 2020 12:30 AM"},
      {"Wed, 5 Aug 2020 12:30pm +0000", "August 05, 2020 12:30 PM"},
      {"1 Mar 49 10:00 +0000", "March 01, 2049 10:00 AM"},  // two and three digits of year
      {"1 Mar 50 10:00 +0000", "March 01, 1950 10:00 AM"},
      {"1 Mar 119 10:00 +0000", "March 01, 2019 10:00 AM"},
      {"1 Mar 2021 10:00 +0000", "March 01, 2021 10:00 AM"},  // no weekday, no seconds
      {" Mon ,  1   Mar\t2021  10:00:05   +0100 ", "March 01, 2021 09:00 AM"},
      {"Mon, (a (nested) comment) 1 Mar (x) 2021 10:00 (CET) +0100", "March 01, 2021 09:00 AM"},
      {"2021-03-01T10:00:00+01:00", "March 01, 2021 09:00 AM"},
      {"30 Feb 2019 10:00:00 +0000", ""},
      {"27 Apr 2019", ""},
      {"yesterday", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    UtcTime t;
    bool ok = ParseMailDate(c.text, &t);
    EXPECT_EQ(ok ? ArchiveDateText(t) : "", c.expected) << c.text;
  }
  UtcTime t;
  ASSERT_TRUE(ParseFromLineDate("From ann@x.org Sat Apr 27 02:38:49 2019", &t));
  EXPECT_EQ(ArchiveDateText(t), "April 27, 2019 02:38 AM");
  EXPECT_FALSE(ParseFromLineDate("From the desk of Ann", &t));
  // The placeholder date of archive exports is a separator's date, but no message's.
  EXPECT_TRUE(ParseFromLineDate("From x@y Thu Jan  1 00:00:00 1970", &t));
  EXPECT_FALSE(FromLineFallbackDate("From x@y Thu Jan  1 00:00:00 1970", &t));
  EXPECT_TRUE(FromLineFallbackDate("From 1844@xxx Thu Jul 09 15:41:38 +0000 2020", &t));
  EXPECT_EQ(ArchiveDateText(t), "July 09, 2020 03:41 PM");
}

TEST(HtmlText, LiteralAngleBracketsAndUnknownEntitiesStay) {
  EXPECT_EQ(HtmlToText("a < b &bogus; &lt;c&gt;"), "a < b &bogus; <c>\n");
  EXPECT_EQ(HtmlToText("<!-- gone -->x<!DOCTYPE y>z"), "xz\n");
  EXPECT_EQ(HtmlToText(""), "");
}

}  // namespace
}  // namespace sorvane::mail
