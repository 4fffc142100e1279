// The MIME walk: choosing the body, undoing transfer encodings and charsets, listing
// attachments.
#include "mail/mail_message.h"

#include <algorithm>

#include "mail/ascii_text.h"
#include "mail/html_text.h"
#include "mail/mail_header.h"
#include "mail/transfer_encoding.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace {

constexpr int kMaxDepth = 24;

struct Attachment {
  std::string name;
  size_t bytes;
};

struct Walk {
  Walk(TextDecoder& d, std::vector<std::string>& p) : decoder(d), problems(p) {}
  TextDecoder& decoder;
  std::vector<std::string>& problems;
  std::string plain;  // the chosen body, Windows-1252
  bool havePlain = false;
  std::string html;
  bool haveHtml = false;
  std::vector<Attachment> attachments;
  std::vector<std::string> forwarded;  // inline message/rfc822 parts, already rendered
  int depth = 0;
};

void Problem(Walk& w, std::string text) {
  if (std::find(w.problems.begin(), w.problems.end(), text) == w.problems.end()) {
    w.problems.push_back(std::move(text));
  }
}

std::string ContentBytes(std::string_view body, std::string_view encoding, Walk& w) {
  std::string out;
  if (EqualsIgnoreCase(encoding, "base64")) {
    if (!AppendBase64(body, out)) Problem(w, "broken base64 data");
  } else if (EqualsIgnoreCase(encoding, "quoted-printable")) {
    AppendQuotedPrintable(body, out);
  } else {
    out.assign(body);
  }
  return out;
}

std::string ToText(std::string_view bytes, const ParameterizedValue& type, Walk& w) {
  std::string out;
  const Parameter* cs = type.Param("charset");
  std::string charset = cs ? CanonicalCharset(cs->value) : "";
  if (!w.decoder.Append(charset, bytes, out)) Problem(w, "unknown charset " + charset);
  return NormalizeLineEnds(out);
}

// Boundary delimiter lines: "--boundary" and, at the end, "--boundary--", each followed by
// blanks only. The line end before a delimiter belongs to it.
std::vector<std::string_view> SplitMultipart(std::string_view body, std::string_view boundary,
                                             bool* closed) {
  std::vector<std::string_view> parts;
  *closed = false;
  size_t partStart = std::string_view::npos;
  size_t pos = 0;
  while (pos <= body.size()) {
    size_t lf = body.find('\n', pos);
    size_t lineEnd = lf == std::string_view::npos ? body.size() : lf;
    std::string_view line = body.substr(pos, lineEnd - pos);
    if (line.size() >= boundary.size() + 2 && line[0] == '-' && line[1] == '-' &&
        line.compare(2, boundary.size(), boundary) == 0) {
      std::string_view rest = line.substr(boundary.size() + 2);
      bool last = rest.size() >= 2 && rest[0] == '-' && rest[1] == '-';
      if (last) rest.remove_prefix(2);
      if (TrimSpace(rest).empty()) {
        if (partStart != std::string_view::npos) {
          size_t end = pos;
          if (end > partStart && body[end - 1] == '\n') --end;
          if (end > partStart && body[end - 1] == '\r') --end;
          parts.push_back(body.substr(partStart, end - partStart));
        }
        if (last) {
          *closed = true;
          return parts;
        }
        partStart = lf == std::string_view::npos ? body.size() : lf + 1;
      }
    }
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  if (partStart != std::string_view::npos) parts.push_back(body.substr(partStart));
  return parts;
}

std::string AttachmentName(const HeaderBlock& h, const ParameterizedValue& type,
                           const ParameterizedValue& disposition, TextDecoder& decoder) {
  const Parameter* p = disposition.Param("filename");
  if (!p) p = type.Param("name");
  std::string name = p ? CollapseSpace(DecodeParameter(*p, decoder)) : "";
  if (name.empty()) AppendUndeclaredAs1252(type.value, name);
  return name;
}

void RenderForwarded(std::string_view raw, Walk& w);

void WalkEntity(std::string_view entity, std::string_view defaultType, Walk& w) {
  HeaderBlock h = ParseHeaderBlock(entity);
  const std::string* ct = h.Find("Content-Type");
  ParameterizedValue type = ParseParameterized(ct ? *ct : std::string_view());
  if (type.value.find('/') == std::string::npos) type = ParseParameterized(defaultType);
  const std::string* cd = h.Find("Content-Disposition");
  ParameterizedValue disposition = ParseParameterized(cd ? *cd : std::string_view());
  const std::string* cte = h.Find("Content-Transfer-Encoding");
  std::string encoding(cte ? TrimSpace(*cte) : std::string_view());
  const bool attachment = disposition.value == "attachment";
  const std::string& t = type.value;

  if (StartsWithIgnoreCase(t, "multipart/")) {
    const Parameter* b = type.Param("boundary");
    if (b && !b->value.empty() && w.depth < kMaxDepth) {
      bool closed;
      std::vector<std::string_view> parts = SplitMultipart(h.body, b->value, &closed);
      if (!parts.empty()) {
        if (!closed) Problem(w, "multipart message cut short");
        std::string_view childDefault =
            t == "multipart/digest" ? "message/rfc822" : "text/plain";
        ++w.depth;
        for (std::string_view part : parts) WalkEntity(part, childDefault, w);
        --w.depth;
        return;
      }
    }
    // No parts found: what is there is read as plain text.
    Problem(w, w.depth >= kMaxDepth ? "MIME parts nested too deep" : "multipart without parts");
    if (!w.havePlain) {
      w.plain = ToText(ContentBytes(h.body, encoding, w), type, w);
      w.havePlain = true;
    }
    return;
  }
  if (t == "message/rfc822" && !attachment && w.depth < kMaxDepth) {
    ++w.depth;
    RenderForwarded(ContentBytes(h.body, encoding, w), w);
    --w.depth;
    return;
  }
  if (!attachment && t == "text/plain" && !w.havePlain) {
    w.plain = ToText(ContentBytes(h.body, encoding, w), type, w);
    w.havePlain = true;
    return;
  }
  if (!attachment && t == "text/html" && !w.haveHtml) {
    w.html = ToText(ContentBytes(h.body, encoding, w), type, w);
    w.haveHtml = true;
    return;
  }
  // Other text parts without a name (the HTML twin of a plain body, a list footer) are no
  // attachments; everything else is.
  bool named = disposition.Param("filename") || type.Param("name");
  if (attachment || named || !StartsWithIgnoreCase(t, "text/")) {
    std::string bytes = ContentBytes(h.body, encoding, w);
    w.attachments.push_back({AttachmentName(h, type, disposition, w.decoder), bytes.size()});
  }
}

// Ends text with exactly one LF (nothing for empty text).
std::string EndWithOneLineEnd(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty()) text += '\n';
  return text;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // TAB, LF, CR, FF: one line
  }
  return std::string(TrimSpace(text));
}

void DecodeHeaders(const HeaderBlock& h, DecodedMessage& m, TextDecoder& decoder) {
  if (const std::string* s = h.Find("Subject")) m.subject = OneLine(DecodeHeaderText(*s, decoder));
  if (const std::string* f = h.Find("From")) {
    Mailbox box = ParseMailbox(*f, decoder);
    m.authorName = OneLine(box.name);
    m.address = OneLine(DecodeHeaderText(box.address, decoder));
  }
  if (const std::string* d = h.Find("Date")) m.hasDate = ParseMailDate(*d, &m.date);
  if (const std::string* id = h.Find("Message-ID")) {
    std::string_view v = TrimSpace(*id);
    size_t lt = v.find('<'), gt = v.find('>', lt == std::string_view::npos ? 0 : lt);
    if (lt != std::string_view::npos && gt != std::string_view::npos) v = v.substr(lt + 1, gt - lt - 1);
    std::string clean;
    for (char c : v) {
      if (!IsSpace(c)) clean += c;
    }
    m.messageId = clean;
  }
  if (const std::string* list = h.Find("List-Id")) {
    std::string_view v = *list;
    size_t lt = v.find('<');
    std::string phrase = OneLine(DecodeHeaderText(CollapseSpace(v.substr(0, lt)), decoder));
    if (phrase.size() >= 2 && phrase.front() == '"' && phrase.back() == '"') {
      phrase = phrase.substr(1, phrase.size() - 2);
    }
    if (phrase.empty() && lt != std::string_view::npos) {
      size_t gt = v.find('>', lt);
      phrase = OneLine(std::string(v.substr(lt + 1, gt == std::string_view::npos ? gt : gt - lt - 1)));
    }
    m.listId = phrase;
  }
}

std::string RenderBody(Walk& w) {
  std::string body;
  if (w.havePlain) {
    body = EndWithOneLineEnd(w.plain);
  } else if (w.haveHtml) {
    body = EndWithOneLineEnd(HtmlToText(w.html));
  }
  for (const std::string& f : w.forwarded) {
    if (!body.empty()) body += '\n';
    body += f;
  }
  if (!w.attachments.empty()) {
    if (!body.empty()) body += '\n';
    for (const Attachment& a : w.attachments) {
      body += "[attachment: " + OneLine(a.name) + ", " + std::to_string(a.bytes) + " bytes]\n";
    }
  }
  return body;
}

void RenderForwarded(std::string_view raw, Walk& w) {
  HeaderBlock h = ParseHeaderBlock(raw);
  DecodedMessage inner;
  DecodeHeaders(h, inner, w.decoder);
  Walk sub(w.decoder, w.problems);
  sub.depth = w.depth;
  WalkEntity(raw, "text/plain", sub);
  std::string text = "-------- Forwarded message --------\n";
  if (!inner.subject.empty()) text += "Subject: " + inner.subject + "\n";
  if (!inner.address.empty() || !inner.authorName.empty()) {
    text += "From: ";
    text += inner.authorName.empty() ? inner.address
                                     : inner.authorName + " <" + inner.address + ">";
    text += "\n";
  }
  if (inner.hasDate) text += "Date: " + ArchiveDateText(inner.date) + "\n";
  text += "\n";
  text += RenderBody(sub);
  w.forwarded.push_back(std::move(text));
}

}  // namespace

DecodedMessage DecodeMessage(std::string_view raw, TextDecoder& decoder) {
  DecodedMessage m;
  HeaderBlock h = ParseHeaderBlock(raw);
  m.isMail = !h.fields.empty();
  DecodeHeaders(h, m, decoder);
  Walk w(decoder, m.problems);
  WalkEntity(raw, "text/plain", w);
  m.body = RenderBody(w);
  return m;
}

std::string AuthorOf(const DecodedMessage& m) {
  return m.authorName.empty() ? m.address : m.authorName;
}

}  // namespace sorvane::mail
