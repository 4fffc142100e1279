// mail_dump MBOX: prints every message of an mbox as the importer decodes it (subject, author,
// address, UTC date, body; Windows-1252), for the comparison with Python's email package.
#include <cstdio>
#include <memory>
#include <string>

#include "mail/byte_source.h"
#include "mail/mail_message.h"
#include "mail/mbox_reader.h"

int main(int argc, char** argv) {
  using namespace sorvane::mail;
  if (argc != 2) {
    std::fprintf(stderr, "usage: mail_dump MBOX\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<ByteSource> source = OpenFileSource(argv[1], &error);
  if (!source) {
    std::fprintf(stderr, "mail_dump: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<CharsetConverter> converter = MakeSystemCharsetConverter();
  TextDecoder decoder(*converter);
  MboxReader reader(*source, size_t{64} << 20);
  RawMessage raw;
  int n = 0;
  std::string out;
  while (reader.Next(raw)) {
    DecodedMessage m = DecodeMessage(raw.bytes, decoder);
    if (!m.hasDate) FromLineFallbackDate(raw.fromLine, &m.date);
    out = "=====MESSAGE " + std::to_string(n++) + "=====\n";
    out += "Subject: " + m.subject + "\n";
    out += "Author: " + AuthorOf(m) + "\n";
    out += "Address: " + m.address + "\n";
    out += "Date: " + ArchiveDateText(m.date) + "\n";
    out += "\n" + m.body;
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}
