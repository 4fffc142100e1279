// Decoding single messages: headers, encoded words, the MIME walk, transfer encodings, HTML,
// dates.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive/message_refs.h"
#include "mail/html_text.h"
#include "mail/mail_date.h"
#include "mail/mail_header.h"
#include "mail/mail_message.h"
#include "mail/transfer_encoding.h"
#include "test_converter.h"

namespace sorvane::mail {
namespace {

// Decode and Header run the fixture's decoder; the expected texts are single-byte strings, é
// written as \xE9.
class MailDecode : public ::testing::Test {
 protected:
  DecodedMessage Decode(std::string_view raw) { return DecodeMessage(raw, d_.decoder); }
  std::string Header(std::string_view value) { return DecodeHeaderText(value, d_.decoder); }
  testing::Decoding d_;
};

TEST_F(MailDecode, UnfoldsHeadersWithLfOrCrLf) {
  // Each pass rewrites the same message with its own line end: the folded Subject line must unfold
  // to one space and the body must come out with LF.
  for (const char* eol : {"\n", "\r\n"}) {
    std::string raw = std::string("Subject: a long\n\tsubject\nFrom: Ann <ann@x.org>\n\nBody\n");
    std::string text;
    // Replaces every LF by the chosen end, so the second pass feeds CR LF throughout.
    for (char c : raw) text += c == '\n' ? std::string(eol) : std::string(1, c);
    DecodedMessage m = Decode(text);
    EXPECT_EQ(m.subject, "a long subject");
    EXPECT_EQ(m.authorName, "Ann");
    EXPECT_EQ(m.body, "Body\n");  // CR LF became LF
  }
}

// An encoded word needs a charset, q or b as its encoding, and the closing "?="; when one of these
// is wrong the text stays as written.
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
  // The raw value is printed with a failure so the failing case is named.
  for (const Case& c : cases) EXPECT_EQ(Header(c.value), c.expected) << c.value;
}

// Four encoded words in four charsets across a fold; the blanks between them disappear, even at
// the line break, and each word is read in its own charset.
TEST_F(MailDecode, OneSubjectInThreeCharsetsSplitAcrossLines) {
  DecodedMessage m = Decode(
      "Subject: =?utf-8?B?xYE=?= =?iso-8859-1?q?=E9t=E9?=\n"
      " =?koi8-r?b?8NLJ1w==?= =?windows-1252?q?=80?=\n\nx\n");
  EXPECT_EQ(m.subject, "L\xE9t\xE9????\x80");
}

// The first mailbox of a list or group is taken; a name equal to the address is dropped, and a
// comment becomes the name only when there is no other.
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
      {"\"Doe, Jane\" <jane@example.org>", "Doe, Jane", "jane@example.org"},
      {"=?utf-8?q?Doe=2C_Jane?= <jane@example.org>", "Doe, Jane", "jane@example.org"},
      {"Jane (at work) Doe <jane@example.org> (Acme)", "Jane Doe", "jane@example.org"},
      {"<jane@example.org> (Jane Doe)", "Jane Doe", "jane@example.org"},  // the only name
      {"jane(home)@example.org", "home", "jane@example.org"},
      {"jane @ example.org", "", "jane@example.org"},
      {"Tuners: Jane <jane@example.org>, Bob <b@x>;", "Jane", "jane@example.org"},  // a group
      {"undisclosed-recipients:;", "", ""},
      {"\"Re: odd\" <o@x>", "Re: odd", "o@x"},
  };
  for (const Case& c : cases) {
    // Results are compared field by field, with the From text printed on failure.
    Mailbox box = ParseMailbox(c.from, d_.decoder);
    EXPECT_EQ(box.name, c.name) << c.from;
    EXPECT_EQ(box.address, c.address) << c.from;
  }
}

// A lone Subject line is still mail with an empty author and body.
TEST_F(MailDecode, MessageWithoutDateOrFromOrBody) {
  DecodedMessage m = Decode("Subject: bare\n");
  EXPECT_EQ(m.subject, "bare");
  EXPECT_FALSE(m.hasDate);
  EXPECT_EQ(AuthorOf(m), "");
  EXPECT_EQ(m.body, "");
  EXPECT_TRUE(m.isMail);
  // A first line with no field name makes the text not mail.
  EXPECT_FALSE(Decode("no header at all\n\nbody\n").isMail);
  // A body of only blank lines is empty.
  EXPECT_EQ(Decode("Subject: s\n\n\n\n").body, "");
}

// The first text/plain part of the nested alternative is the body, its HTML twin is skipped, and
// other parts are listed as attachments with their decoded size.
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
  // Line one is the quoted-printable soft break joining "soft" to " broken" and =3D giving "=";
  // "AAECAwQ=" has eight characters and one pad, so 6 - 1 = 5 bytes; "ten bytes!" is 10 bytes.
  // Preamble and epilogue are absent.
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
  // Title, style and script vanish, runs of blanks shrink to one, div and br start new lines, pre
  // keeps its spacing, and a character with no single byte (&#x263A;) becomes "?".
  EXPECT_EQ(m.body, "Hello & bold world\ncaf\xE9 \x80 ?\nnext\n  a\n  b\n");
}

// Decoding goes past the '!' and keeps the final short group, so "hello world" survives.
TEST_F(MailDecode, BrokenInputStillDecodesWhatItCan) {
  // Base64 cut in the middle of a group, an unknown charset, a multipart without its end.
  DecodedMessage m = Decode(
      "Content-Type: multipart/mixed; boundary=b\n\n"
      "--b\n"
      "Content-Type: text/plain; charset=x-martian\n"
      "Content-Transfer-Encoding: base64\n\n"
      "aGVsbG8gd29y!bGQ\n");
  EXPECT_EQ(m.body, "hello world\n");
  // Two problems (the broken base64 and the missing end), and the unknown charset is listed
  // separately.
  EXPECT_EQ(m.problems.size(), 2u);  // broken base64, cut short
  EXPECT_EQ(m.unknownCharsets, std::vector<std::string>{"x-martian"});
}

// The outer From is a person and it has its own Date, so author and date stay the outer message's;
// the inner message is shown after a header block with its date in archive form.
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

// A post with From "Jane Doe <jane@example.org>" and a Date, as list software wraps it.
std::string WrappedPost(const std::string& outerHeaders) {
  return outerHeaders +
         "Subject: Re: tuning\n"
         "Content-Type: multipart/mixed; boundary=\"==w==\"\n\n"
         "--==w==\n"
         "Content-Type: text/plain\n\n"
         "The original message has been wrapped by the list.\n"
         "--==w==\n"
         "Content-Type: message/rfc822\n\n"
         "From: Jane Doe <jane@example.org>\n"
         "Date: Sat, 1 Jun 2019 10:00:00 +0000\n"
         "Subject: tuning\n\n"
         "The post itself.\n"
         "--==w==--\n";
}

// Whether the post replaces the wrapper depends on the wrapper's From (a " via " name or the
// list's own address) and on whether it has a Date.
TEST_F(MailDecode, WrappedPostsShowThePostTheyCarry) {
  const std::string kList = "List-Id: Tuners <tuners.lists.example.org>\n";
  const std::string kPost = "List-Post: <mailto:tuners@lists.example.org>\n";
  struct Case {
    std::string raw;
    const char* author;
    const char* date;
  };
  const Case cases[] = {
      // DMARC: the name ends in " via LISTNAME", without a Date of its own.
      {WrappedPost(kList + "From: \"Jane Doe via Tuners\" <tuners@lists.example.org>\n"),
       "Jane Doe", "June 01, 2019 10:00 AM"},
      // DMARC with a Date of its own: the post's date still counts.
      {WrappedPost(kList + "From: \"Jane Doe via Tuners\" <tuners@lists.example.org>\n"
                           "Date: Sat, 1 Jun 2019 10:05:00 +0000\n"),
       "Jane Doe", "June 01, 2019 10:00 AM"},
      // The list's own address, by List-Post or by the List-Id's id.
      {WrappedPost(kPost + "From: Tuners <tuners@lists.example.org>\n"
                           "Date: Sat, 1 Jun 2019 10:05:00 +0000\n"),
       "Jane Doe", "June 01, 2019 10:00 AM"},
      {WrappedPost(kList + "From: tuners@lists.example.org\nDate: Sat, 1 Jun 2019 10:05:00 +0000\n"),
       "Jane Doe", "June 01, 2019 10:00 AM"},
      // A forward without a date of its own.
      {WrappedPost("From: Bob <bob@example.org>\n"), "Jane Doe", "June 01, 2019 10:00 AM"},
      // A person forwarding mail keeps the message.
      {WrappedPost("From: Bob <bob@example.org>\nDate: Sat, 1 Jun 2019 11:00:00 +0000\n"), "Bob",
       "June 01, 2019 11:00 AM"},
      // "via" inside a name is no wrap.
      {WrappedPost("From: Olivia Vian <o@example.org>\nDate: Sat, 1 Jun 2019 11:00:00 +0000\n"),
       "Olivia Vian", "June 01, 2019 11:00 AM"},
  };
  for (const Case& c : cases) {
    DecodedMessage m = Decode(c.raw);
    EXPECT_EQ(AuthorOf(m), c.author) << c.raw;
    EXPECT_EQ(ArchiveDateText(m.date), c.date) << c.raw;
    EXPECT_EQ(m.subject, "Re: tuning");
  }
  // The address too comes from the carried post, and its text is put before the wrapper's own
  // note.
  DecodedMessage m = Decode(WrappedPost(kList + "From: \"Jane Doe via Tuners\" <tuners@lists.example.org>\n"));
  EXPECT_EQ(m.address, "jane@example.org");
  EXPECT_EQ(m.body, "The post itself.\n\nThe original message has been wrapped by the list.\n");
}

// The inner message has no Date, so the wrapper's 10:05 stays; it has a Subject while the wrapper
// has none, so the inner one is used.
TEST_F(MailDecode, AWrappedPostWithoutSubjectOrDateLeavesTheWrappersOwn) {
  DecodedMessage m = Decode(
      "From: \"Jane Doe via Tuners\" <tuners@lists.example.org>\n"
      "Date: Sat, 1 Jun 2019 10:05:00 +0000\n"
      "Content-Type: message/rfc822\n\n"
      "From: Jane Doe <jane@example.org>\nSubject: inner subject\n\nPost.\n");
  EXPECT_EQ(m.authorName, "Jane Doe");
  EXPECT_EQ(m.subject, "inner subject");  // the wrapper has none
  EXPECT_EQ(ArchiveDateText(m.date), "June 01, 2019 10:05 AM");
  EXPECT_EQ(m.body, "Post.\n");
}

// The digest's From stays, and with no Date of its own it takes the later of its posts: 09:30 over
// 08:00.
TEST_F(MailDecode, ADigestWithoutDateTakesItsNewestPost) {
  DecodedMessage m = Decode(
      "From: tuners-request@lists.example.org\nSubject: Tuners Digest, Vol 3\n"
      "Content-Type: multipart/mixed; boundary=outer\n\n"
      "--outer\n\nToday's topics: two\n"
      "--outer\n"
      "Content-Type: multipart/digest; boundary=d\n\n"
      "--d\n\nFrom: a@x\nDate: Mon, 3 Jun 2019 08:00:00 +0000\nSubject: one\n\nfirst\n"
      "--d\n\nFrom: b@x\nDate: Mon, 3 Jun 2019 09:30:00 +0000\nSubject: two\n\nsecond\n"
      "--d--\n"
      "--outer--\n");
  EXPECT_EQ(m.address, "tuners-request@lists.example.org");
  EXPECT_EQ(ArchiveDateText(m.date), "June 03, 2019 09:30 AM");
  // The body starts with the first part's text, then a blank line and the separator before the
  // digest's posts.
  EXPECT_EQ(m.body.substr(0, 24), "Today's topics: two\n\n---");
}

// Received fields are tried from the top (the newest); a Resent-Date comes after them, and a
// readable Date overrides both.
TEST_F(MailDecode, WithoutDateTheNewestReceivedFieldThenResentDateCount) {
  struct Case {
    const char* headers;
    const char* date;  // "" when undated
  };
  const Case cases[] = {
      {"Received: from b by c; Sun, 2 Jun 2019 10:00:00 +0200\n"
       "Received: from a by b; Sun, 2 Jun 2019 09:00:00 +0200\n",
       "June 02, 2019 08:00 AM"},
      {"Received: from b by c; garbage\nReceived: from a by b (x; y);\n Sun, 2 Jun 2019 09:00:00 +0200\n",
       "June 02, 2019 07:00 AM"},
      {"Resent-Date: Mon, 3 Jun 2019 10:00:00 +0000\nReceived: by x\n", "June 03, 2019 10:00 AM"},
      {"Date: not a date\nReceived: by x; Tue, 4 Jun 2019 10:00:00 +0000\n", "June 04, 2019 10:00 AM"},
      {"Date: Wed, 5 Jun 2019 10:00:00 +0000\nReceived: by x; Tue, 4 Jun 2019 10:00:00 +0000\n",
       "June 05, 2019 10:00 AM"},
      {"Subject: nothing\n", ""},
  };
  for (const Case& c : cases) {
    DecodedMessage m = Decode(std::string(c.headers) + "\nbody\n");
    // An undated message compares as the empty string.
    EXPECT_EQ(m.hasDate ? ArchiveDateText(m.date) : "", c.date) << c.headers;
  }
}

// Each case breaks a MIME rule and must still give its text.
TEST_F(MailDecode, MimeThatBendsTheRulesStillGivesItsText) {
  const std::string longBoundary(90, 'b');
  struct Case {
    const char* what;
    std::string raw;
    const char* body;
  };
  const Case cases[] = {
      {"a nested multipart reuses its parent's boundary",
       "Content-Type: multipart/mixed; boundary=\"x\"\n\n"
       "--x\nContent-Type: multipart/alternative; boundary=\"x\"\n\n"
       "--x\nContent-Type: text/plain\n\nthe text\n"
       "--x\nContent-Type: text/html\n\n<p>html</p>\n"
       "--x--\n--x--\n",
       "the text\n"},
      {"a boundary longer than 70 characters",
       "Content-Type: multipart/mixed; boundary=" + longBoundary + "\n\n--" + longBoundary +
           "\n\nlong\n--" + longBoundary + "--\n",
       "long\n"},
      {"a folded boundary parameter",
       "Content-Type: multipart/mixed;\n boundary=\n \"folded\"\n\n--folded\n\nfolded text\n--folded--\n",
       "folded text\n"},
      {"a boundary folded inside its quotes",
       "Content-Type: multipart/mixed; boundary=\"----=_Part_1\n\t_2\"\n\n"
       "------=_Part_1_2\n\ninside\n------=_Part_1_2--\n",
       "inside\n"},
      {"delimiters with transport padding and text after the boundary",
       "Content-Type: multipart/mixed; boundary=p\n\n--p \t\n\npadded\n--p  part two\n"
       "Content-Type: application/x-y\n\nzz\n--p-- the end\n",
       "padded\n\n[attachment: application/x-y, 2 bytes]\n"},
      {"a boundary only RFC 2046's prefix rule finds",
       "Content-Type: multipart/mixed; boundary=p\n\n--p_glued\n\nprefixed\n--p--\n", "prefixed\n"},
      {"no closing delimiter",
       "Content-Type: multipart/mixed; boundary=c\n\n--c\n\nnever closed\n", "never closed\n"},
      {"no boundary parameter",
       "Content-Type: multipart/alternative\n\n--guess\nContent-Type: text/plain\n\nguessed\n"
       "--guess\nContent-Type: text/html\n\n<b>x</b>\n--guess--\n",
       "guessed\n"},
      {"a Content-Type that cannot be read",
       "Content-Type: multipart/mixed; boundary=q\n\n--q\nContent-Type: text/plain>; charset=utf-8\n\n"
       "caf\xC3\xA9\n--q\nContent-Type: text\n\nsecond\n--q--\n",
       "caf\xE9\n"},
      {"a top-level type without subtype", "Content-Type: text\n\nplain after all\n", "plain after all\n"},
      {"a transfer encoding with more after it",
       "Content-Type: text/plain\nContent-Transfer-Encoding: Base64 ; x\n\naGk=\n", "hi\n"},
  };
  for (const Case& c : cases) {
    // Every case gets the same From and Date, so only the body differs.
    DecodedMessage m = Decode("From: a@x\nDate: Sat, 1 Jun 2019 10:00:00 +0000\n" + c.raw);
    EXPECT_EQ(m.body, c.body) << c.what;
  }
}

// Forty levels of multipart nesting, with "shallow text" in the first and "deep text" in the
// fortieth.
TEST_F(MailDecode, NestingDeeperThanTheLimitKeepsTheTextFoundSoFar) {
  std::string raw = "Content-Type: multipart/mixed; boundary=b0\n\n--b0\n\nshallow text\n";
  std::string closing = "--b0--\n";
  // Each level opens as a part of the previous boundary, and closing grows at the front so the
  // innermost level closes first.
  for (int i = 1; i < 40; ++i) {
    const std::string b = "b" + std::to_string(i);
    raw += "--b" + std::to_string(i - 1) + "\nContent-Type: multipart/mixed; boundary=" + b + "\n\n";
    closing = "--" + b + "--\n" + closing;
  }
  raw += "--b39\n\ndeep text\n" + closing;
  DecodedMessage m = Decode(raw);
  // Everything past the limit is left out, so only the outer text remains, and a problem names it.
  EXPECT_EQ(m.body, "shallow text\n");
  EXPECT_NE(std::find(m.problems.begin(), m.problems.end(),
                      "MIME parts nested too deep: the deepest ones left out"),
            m.problems.end());
}

TEST_F(MailDecode, HeaderNamesWithBlanksBeforeTheColonAndLeadingNoise) {
  // The byte order mark and the blank lines before the fields are skipped, and blanks or a tab
  // before the colon are allowed.
  DecodedMessage m = Decode("\xEF\xBB\xBF\n\r\nSubject : spaced\nFrom  :\tAnn <ann@x>\n\nbody\n");
  EXPECT_TRUE(m.isMail);
  EXPECT_EQ(m.subject, "spaced");
  EXPECT_EQ(m.authorName, "Ann");
  EXPECT_EQ(m.body, "body\n");
}

TEST_F(MailDecode, AStrayLineAmidTheFieldsIsPassedOver) {
  // The line without a colon sits between fields and is skipped, so the Subject after it is still
  // read.
  DecodedMessage m = Decode("From: Ann <ann@x>\nInva@id*Header; no colon\nSubject: kept\n\nbody\n");
  EXPECT_EQ(m.subject, "kept");
  EXPECT_EQ(m.body, "body\n");
  // Without a blank line after the fields, the line starts the body.
  m = Decode("From: Ann <ann@x>\nno colon here\nNote: part of the text\n");
  // Here no blank line follows, so the stray line ends the fields and it and everything after
  // become body.
  EXPECT_EQ(m.body, "no colon here\nNote: part of the text\n");
}

// A long Subject, 2000 filler fields, 20000 "=?" starts never closed, and a Content-Type with
// 100000 semicolons before its charset.
TEST_F(MailDecode, HugeHeadersAreReadWhole) {
  // A header line of a megabyte and 200 kB of fields, some full of "=?" that start no word.
  std::string raw = "Subject: " + std::string(1 << 20, 's') + "\n";
  for (int i = 0; i < 2000; ++i) raw += "X-Filler-" + std::to_string(i) + ": " + std::string(90, 'f') + "\n";
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "=?a?q?x";
  raw += "From: " + words + " <a@x>\n";
  raw += "Content-Type: text/plain; " + std::string(100000, ';') + "charset=utf-8\n";
  raw += "Date: Sat, 1 Jun 2019 10:00:00 +0000\n\ncaf\xC3\xA9\n";
  DecodedMessage m = Decode(raw);
  // The 1 MiB subject is kept whole, the address is found after the unclosed starts, and the
  // charset parameter is still honoured.
  EXPECT_EQ(m.subject.size(), 1u << 20);
  EXPECT_EQ(m.address, "a@x");
  EXPECT_EQ(m.body, "caf\xE9\n");
  EXPECT_TRUE(m.hasDate);
}

// Labels are lower-cased and listed once in the order met (the Content-Type's "X-Venus" adds
// nothing), and words in an unknown charset still give text.
TEST_F(MailDecode, UnknownCharsetsOfHeadersAndBodiesAreNoted) {
  DecodedMessage m = Decode(
      "Subject: =?x-venus?q?hello?= =?utf-8?q?ok?=\nFrom: =?x-mars?b?Qm9i?= <b@x>\n"
      "Content-Type: text/plain; charset=\"X-Venus\"\n\ntext\n");
  EXPECT_EQ(m.subject, "hellook");
  EXPECT_EQ(m.authorName, "Bob");
  EXPECT_EQ(m.unknownCharsets, (std::vector<std::string>{"x-venus", "x-mars"}));
  EXPECT_TRUE(Decode("Subject: plain\n\nx\n").unknownCharsets.empty());
}

// The Message-ID folded onto the next line loses its angle brackets; a List-Id with a phrase gives
// the phrase, and one without gives the bracketed id.
TEST_F(MailDecode, MessageIdAndListId) {
  DecodedMessage m = Decode(
      "Message-ID:\n <abc@x.org>\nList-Id: USRP users <usrp.lists.x.org>\n\n");
  EXPECT_EQ(m.messageId, "abc@x.org");
  EXPECT_EQ(m.listId, "USRP users");
  EXPECT_EQ(Decode("List-Id: <dev.lists.x.org>\n\n").listId, "dev.lists.x.org");
}

// In-Reply-To keeps only its first id; References keeps every bracketed id, joined by single
// blanks, and drops words outside brackets and an unclosed id.
TEST_F(MailDecode, InReplyToAndReferences) {
  struct Case {
    const char* headers;
    const char* inReplyTo;
    const char* references;
  } cases[] = {
      {"In-Reply-To: <a@x> (Ann's message of today)\nReferences: <r@x>\n\t<a@x>\n",
       "a@x", "r@x a@x"},
      {"In-Reply-To: Ann's message <a@x> and <b@x>\n", "a@x", ""},
      {"References: <r@x> junk <s @x> <<t@x>  <u@x\n", "", "r@x s@x t@x"},
      {"References: no ids at all\nIn-Reply-To:\n", "", ""},
  };
  for (const Case& c : cases) {
    DecodedMessage m = Decode(std::string(c.headers) + "Subject: s\n\nbody\n");
    EXPECT_EQ(m.inReplyTo, c.inReplyTo) << c.headers;
    EXPECT_EQ(m.references, c.references) << c.headers;
  }
  // A huge References field keeps its first id and the newest ones; an absurd id is dropped.
  std::string refs = "References:";
  for (int i = 0; i < 5000; ++i) refs += " <" + std::to_string(i) + "@x>";
  // A 1000-character id comes last; because it is dropped, the newest id kept is 4999.
  refs += " <" + std::string(1000, 'z') + "@x>\n\n";
  DecodedMessage m = Decode(refs);
  // Counting blanks plus one gives the number of ids: the first id 0 plus 4937 to 4999 (63 ids)
  // makes 64, which this check ties to kMaxReferences.
  EXPECT_EQ(std::count(m.references.begin(), m.references.end(), ' ') + 1,
            static_cast<long>(kMaxReferences));
  EXPECT_EQ(m.references.substr(0, 8), "0@x 4937");
  EXPECT_EQ(m.references.substr(m.references.size() - 7), " 4999@x");
}

// Quoted-printable keeps malformed escapes as they are; base64 returns false on bad input but
// appends whatever it could decode.
TEST(TransferEncoding, QuotedPrintableAndBase64Edges) {
  std::string out;
  // Hex in either case gives "=" twice; the "=" ending a line (even with padding before CR LF)
  // joins lines, while "=ZZ" and "=4" stay literal.
  AppendQuotedPrintable("a=3Db=3db = \r\nc=\n=ZZ=4", out);
  EXPECT_EQ(out, "a=b=b c=ZZ=4");
  out.clear();
  EXPECT_TRUE(AppendBase64("aGVs\nbG8=\n", out));
  EXPECT_EQ(out, "hello");
  out.clear();
  // Missing "=" padding makes the result false, yet all five bytes are still appended.
  EXPECT_FALSE(AppendBase64("aGVsbG8", out));  // padding missing: still decoded
  EXPECT_EQ(out, "hello");
  out.clear();
  // One character holds no whole byte, so nothing is appended.
  EXPECT_FALSE(AppendBase64("a", out));
  EXPECT_EQ(out, "");
}

// Every parsed date is shifted to UTC before ArchiveDateText formats it.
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
  // ParseFromLineDate reads the asctime-style date at the end of an mbox separator line.
  UtcTime t;
  ASSERT_TRUE(ParseFromLineDate("From ann@x.org Sat Apr 27 02:38:49 2019", &t));
  EXPECT_EQ(ArchiveDateText(t), "April 27, 2019 02:38 AM");
  EXPECT_FALSE(ParseFromLineDate("From the desk of Ann", &t));
  // The placeholder date of archive exports is a separator's date, but no message's.
  EXPECT_TRUE(ParseFromLineDate("From x@y Thu Jan  1 00:00:00 1970", &t));
  // FromLineFallbackDate rejects the epoch placeholder, so it cannot become a message's date.
  EXPECT_FALSE(FromLineFallbackDate("From x@y Thu Jan  1 00:00:00 1970", &t));
  // A zone between the time and the year is accepted, giving 15:41 UTC.
  EXPECT_TRUE(FromLineFallbackDate("From 1844@xxx Thu Jul 09 15:41:38 +0000 2020", &t));
  EXPECT_EQ(ArchiveDateText(t), "July 09, 2020 03:41 PM");
}

// A "<" that starts no tag stays, and an entity not recognised is kept as written.
TEST(HtmlText, LiteralAngleBracketsAndUnknownEntitiesStay) {
  EXPECT_EQ(HtmlToText("a < b &bogus; &lt;c&gt;"), "a < b &bogus; <c>\n");
  // Comments and declarations vanish completely.
  EXPECT_EQ(HtmlToText("<!-- gone -->x<!DOCTYPE y>z"), "xz\n");
  // Empty input gives empty text, with no newline added.
  EXPECT_EQ(HtmlToText(""), "");
}

}  // namespace
}  // namespace sorvane::mail
