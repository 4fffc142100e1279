// The MIME walk: choosing the body, undoing transfer encodings and charsets, listing
// attachments, showing a post its list wrapped as the post itself.
#include "mail/mail_message.h"

#include <algorithm>

#include "archive/message_refs.h"
#include "mail/ascii_text.h"
#include "mail/html_text.h"
#include "mail/mail_header.h"
#include "mail/transfer_encoding.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace {

// Deeper nesting than any mail program writes: the walk stops there.
constexpr int kMaxDepth = 24;

struct Attachment {
  std::string name;
  size_t bytes;
};

struct Walk {
  Walk(TextDecoder& d, std::vector<std::string>& p, int startDepth = 0)
      : decoder(d), problems(p), depth(startDepth) {}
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
  // "base64", "Base64 ", "quoted-printable; x": the first word counts.
  size_t end = 0;
  while (end < encoding.size() && !IsSpace(encoding[end]) && encoding[end] != ';') ++end;
  encoding = encoding.substr(0, end);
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
  w.decoder.Append(cs ? std::string_view(cs->value) : std::string_view(), bytes, out);
  return NormalizeLineEnds(out);
}

// RFC 2045 token: printable ASCII without blanks and "()<>@,;:\"/[]?=".
bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c <= ' ' || c >= 127 || std::string_view("()<>@,;:\\\"/[]?=").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// The entity's Content-Type: the default of its place when it has none, text/plain (its
// parameters kept) when it cannot be read ("text/plain>", "text"), as RFC 2045 5.2 asks.
ParameterizedValue ContentTypeOf(const HeaderBlock& h, std::string_view defaultType) {
  const std::string* ct = h.Find("Content-Type");
  if (!ct) return ParseParameterized(defaultType);
  ParameterizedValue type = ParseParameterized(*ct);
  size_t slash = type.value.find('/');
  if (slash == std::string::npos || !IsToken(type.value.substr(0, slash)) ||
      !IsToken(type.value.substr(slash + 1))) {
    type.value = "text/plain";
  }
  return type;
}

// How a delimiter line may go on after "--boundary": kStrict, with nothing, blanks (and
// whatever follows them: transport padding, or a note) or the closing "--"; kLoose, with
// anything, as RFC 2046 itself has it (a nested boundary may then extend its parent's).
enum class Delimiters { kStrict, kLoose };

struct Parts {
  std::vector<std::string_view> parts;
  bool closed = false;  // the closing delimiter came
};

// The parts between delimiter lines; the line end before a delimiter belongs to it. False
// when they are none.
bool SplitMultipart(std::string_view body, std::string_view boundary, Delimiters mode,
                    Parts* out) {
  out->parts.clear();
  out->closed = false;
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
      if (last || mode == Delimiters::kLoose || rest.empty() || IsSpace(rest[0])) {
        if (partStart != std::string_view::npos) {
          size_t end = pos;
          if (end > partStart && body[end - 1] == '\n') --end;
          if (end > partStart && body[end - 1] == '\r') --end;
          out->parts.push_back(body.substr(partStart, end - partStart));
        }
        if (last) {
          out->closed = true;
          return !out->parts.empty();
        }
        partStart = lf == std::string_view::npos ? body.size() : lf + 1;
      }
    }
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  if (partStart != std::string_view::npos) out->parts.push_back(body.substr(partStart));
  return !out->parts.empty();
}

// The boundary of a multipart whose declared one matches no line: the first "--token" line
// that a part's header line (or a blank line) follows and that comes again further on.
std::string GuessBoundary(std::string_view body) {
  int tried = 0;
  for (size_t pos = 0; pos < body.size() && tried < 4;) {
    size_t lf = body.find('\n', pos);
    size_t next = lf == std::string_view::npos ? body.size() : lf + 1;
    std::string_view line = TrimSpace(body.substr(pos, next - pos));
    pos = next;
    if (line.size() < 3 || line[0] != '-' || line[1] != '-') continue;
    std::string_view token = line.substr(2);
    if (token.size() > 2 && token.substr(token.size() - 2) == "--") token.remove_suffix(2);
    if (token.empty() || token.size() > 200 ||
        std::any_of(token.begin(), token.end(), [](char c) { return IsSpace(c); })) {
      continue;
    }
    ++tried;
    size_t lf2 = body.find('\n', pos);
    std::string_view following = body.substr(pos, lf2 == std::string_view::npos ? lf2 : lf2 - pos);
    if (!TrimSpace(following).empty() && !LooksLikeHeaderLine(following)) continue;
    if (body.find("\n--" + std::string(token), pos) != std::string_view::npos) return std::string(token);
  }
  return {};
}

// The parts of a multipart body: by its boundary, by its boundary without the blanks a fold
// put into it, by RFC 2046's looser rule, and at last by a boundary read from the body.
bool FindParts(std::string_view body, const std::string& boundary, Parts* out) {
  if (!boundary.empty()) {
    if (SplitMultipart(body, boundary, Delimiters::kStrict, out)) return true;
    std::string unfolded = boundary;
    unfolded.erase(std::remove_if(unfolded.begin(), unfolded.end(), [](char c) { return IsSpace(c); }),
                   unfolded.end());
    if (!unfolded.empty() && unfolded != boundary &&
        SplitMultipart(body, unfolded, Delimiters::kStrict, out)) {
      return true;
    }
    if (SplitMultipart(body, boundary, Delimiters::kLoose, out)) return true;
  }
  std::string guessed = GuessBoundary(body);
  return !guessed.empty() && SplitMultipart(body, guessed, Delimiters::kStrict, out);
}

std::string BoundaryOf(const ParameterizedValue& type) {
  const Parameter* b = type.Param("boundary");
  return b ? b->value : std::string();
}

std::string AttachmentName(const ParameterizedValue& type, const ParameterizedValue& disposition,
                           TextDecoder& decoder) {
  const Parameter* p = disposition.Param("filename");
  if (!p) p = type.Param("name");
  std::string name = p ? CollapseSpace(DecodeParameter(*p, decoder)) : "";
  if (name.empty()) decoder.Append("", type.value, name);
  return name;
}

void RenderForwarded(std::string_view raw, Walk& w);

void TakeAsPlain(std::string_view body, std::string_view encoding,
                 const ParameterizedValue& type, Walk& w) {
  if (w.havePlain) return;
  w.plain = ToText(ContentBytes(body, encoding, w), type, w);
  w.havePlain = true;
}

void WalkEntity(std::string_view entity, std::string_view defaultType, Walk& w) {
  if (w.depth > kMaxDepth) {
    Problem(w, "MIME parts nested too deep: the deepest ones left out");
    return;
  }
  HeaderBlock h = ParseHeaderBlock(entity);
  ParameterizedValue type = ContentTypeOf(h, defaultType);
  const std::string* cd = h.Find("Content-Disposition");
  ParameterizedValue disposition = ParseParameterized(cd ? *cd : std::string_view());
  const std::string* cte = h.Find("Content-Transfer-Encoding");
  std::string encoding(cte ? TrimSpace(*cte) : std::string_view());
  const bool attachment = disposition.value == "attachment";
  const std::string& t = type.value;

  if (StartsWithIgnoreCase(t, "multipart/")) {
    Parts parts;
    if (FindParts(h.body, BoundaryOf(type), &parts)) {
      if (!parts.closed) Problem(w, "multipart message cut short");
      std::string_view childDefault = t == "multipart/digest" ? "message/rfc822" : "text/plain";
      ++w.depth;
      for (std::string_view part : parts.parts) WalkEntity(part, childDefault, w);
      --w.depth;
      return;
    }
    // No parts: text that is there is read as plain text; an empty one (a nested multipart
    // that reused its parent's boundary) gives nothing.
    if (!TrimSpace(h.body).empty()) {
      Problem(w, "multipart without parts");
      TakeAsPlain(h.body, encoding, type, w);
    }
    return;
  }
  if (t == "message/rfc822" && !attachment) {
    ++w.depth;
    RenderForwarded(ContentBytes(h.body, encoding, w), w);
    --w.depth;
    return;
  }
  if (!attachment && t == "text/plain" && !w.havePlain) {
    TakeAsPlain(h.body, encoding, type, w);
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
    w.attachments.push_back({AttachmentName(type, disposition, w.decoder), bytes.size()});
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

// The address in "<mailto:list@example.org>" or "list@example.org".
std::string_view AngleContent(std::string_view v) {
  size_t lt = v.find('<');
  if (lt == std::string_view::npos) return TrimSpace(v);
  size_t gt = v.find('>', lt);
  return TrimSpace(v.substr(lt + 1, gt == std::string_view::npos ? gt : gt - lt - 1));
}

// The ids between angle brackets in a field, blanks and folding removed, separated by single
// blanks; ids too long to be real are left out. Keeps the first and the newest of very many.
std::string MessageIds(std::string_view v, size_t atMost) {
  std::vector<std::string> ids;
  size_t pos = 0;
  while ((pos = v.find('<', pos)) != std::string_view::npos) {
    size_t gt = v.find('>', pos + 1);
    if (gt == std::string_view::npos) break;
    std::string_view inside = v.substr(pos + 1, gt - pos - 1);
    size_t lt = inside.rfind('<');  // "<<id>" or "<a <id>": the innermost
    if (lt != std::string_view::npos) inside.remove_prefix(lt + 1);
    pos = gt + 1;
    std::string id;
    for (char c : inside) {
      if (static_cast<unsigned char>(c) > 0x20) id += c;
    }
    if (id.empty() || id.size() > kMaxMessageIdBytes) continue;
    ids.push_back(std::move(id));
  }
  if (ids.size() > atMost && atMost >= 2) {
    ids.erase(ids.begin() + 1, ids.end() - static_cast<std::ptrdiff_t>(atMost - 1));
  } else if (ids.size() > atMost) {
    ids.resize(atMost);
  }
  std::string out;
  for (const std::string& id : ids) {
    if (!out.empty()) out += ' ';
    out += id;
  }
  return out;
}

// A date after the last ";" of a Received field.
bool ReceivedDate(const std::string& value, UtcTime* t) {
  size_t semi = value.rfind(';');
  return semi != std::string::npos && ParseMailDate(std::string_view(value).substr(semi + 1), t);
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
  if (const std::string* r = h.Find("In-Reply-To")) m.inReplyTo = MessageIds(*r, 1);
  if (const std::string* r = h.Find("References")) m.references = MessageIds(*r, kMaxReferences);
  if (const std::string* list = h.Find("List-Id")) {
    std::string_view v = *list;
    size_t lt = v.find('<');
    std::string phrase = OneLine(DecodeHeaderText(CollapseSpace(v.substr(0, lt)), decoder));
    if (phrase.size() >= 2 && phrase.front() == '"' && phrase.back() == '"') {
      phrase = phrase.substr(1, phrase.size() - 2);
    }
    if (phrase.empty() && lt != std::string_view::npos) phrase = OneLine(std::string(AngleContent(v)));
    m.listId = phrase;
  }
}

std::string RenderBody(Walk& w) {
  std::string body;
  if (w.havePlain) {
    body = EndWithOneLineEnd(w.plain);
  } else if (w.haveHtml) {
    body = EndWithOneLineEnd(HtmlToText(w.html, w.decoder.encoding()));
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
  Walk sub(w.decoder, w.problems, w.depth);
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

// The messages a message carries as message/rfc822 parts of its own body: the part that its
// body is or begins with (after notes), and the posts of a digest.
struct Carried {
  std::string post;                      // the one post the body is or begins with
  bool havePost = false;
  std::vector<std::string_view> others;  // the other parts: the wrapper's note
  std::string othersDefault = "text/plain";
  bool haveNewest = false;               // the newest date among all carried posts
  UtcTime newest;
};

void NoteCarriedDate(std::string_view post, Carried& c) {
  HeaderBlock h = ParseHeaderBlock(post);
  const std::string* d = h.Find("Date");
  UtcTime t;
  if (d && ParseMailDate(*d, &t) && (!c.haveNewest || ToUnixSeconds(t) > ToUnixSeconds(c.newest))) {
    c.newest = t;
    c.haveNewest = true;
  }
}

// Whether a message may carry messages at all: most do not, and need no second look.
bool MayCarryMessages(const HeaderBlock& h) {
  const std::string* ct = h.Find("Content-Type");
  std::string_view type = ct ? TrimSpace(*ct) : std::string_view();
  if (StartsWithIgnoreCase(type, "message/")) return true;
  if (!StartsWithIgnoreCase(type, "multipart/")) return false;
  std::string_view body = h.body;
  for (size_t at = body.find("822"); at != std::string_view::npos; at = body.find("822", at + 3)) {
    if (at >= 11 && EqualsIgnoreCase(body.substr(at - 11, 11), "message/rfc")) return true;
  }
  return StartsWithIgnoreCase(type, "multipart/digest") ||
         body.find("igest") != std::string_view::npos;  // a nested multipart/digest
}

Carried FindCarried(const HeaderBlock& top, Walk& w) {
  Carried c;
  ParameterizedValue type = ContentTypeOf(top, "text/plain");
  const std::string* cte = top.Find("Content-Transfer-Encoding");
  const std::string* cd = top.Find("Content-Disposition");
  const bool attachment = cd && ParseParameterized(*cd).value == "attachment";
  if (type.value == "message/rfc822" && !attachment) {
    c.post = ContentBytes(top.body, cte ? std::string_view(*cte) : std::string_view(), w);
    c.havePost = true;
    NoteCarriedDate(c.post, c);
    return c;
  }
  if (!StartsWithIgnoreCase(type.value, "multipart/")) return c;
  Parts parts;
  if (!FindParts(top.body, BoundaryOf(type), &parts)) return c;
  c.othersDefault = type.value == "multipart/digest" ? "message/rfc822" : "text/plain";
  int posts = 0;
  bool onlyNotesBefore = true;
  for (std::string_view part : parts.parts) {
    HeaderBlock ph = ParseHeaderBlock(part);
    ParameterizedValue pt = ContentTypeOf(ph, c.othersDefault);
    const std::string* pcd = ph.Find("Content-Disposition");
    ParameterizedValue disposition = ParseParameterized(pcd ? *pcd : std::string_view());
    const bool partAttachment = disposition.value == "attachment";
    const std::string* pcte = ph.Find("Content-Transfer-Encoding");
    if (pt.value == "message/rfc822" && !partAttachment) {
      std::string post = ContentBytes(ph.body, pcte ? std::string_view(*pcte) : std::string_view(), w);
      NoteCarriedDate(post, c);
      if (++posts == 1 && onlyNotesBefore) {
        c.post = std::move(post);
        c.havePost = true;
        continue;
      }
    } else if (pt.value == "multipart/digest") {
      Parts digest;
      if (FindParts(ph.body, BoundaryOf(pt), &digest)) {
        for (std::string_view inner : digest.parts) {
          HeaderBlock ih = ParseHeaderBlock(inner);
          if (ContentTypeOf(ih, "message/rfc822").value != "message/rfc822") continue;
          const std::string* icte = ih.Find("Content-Transfer-Encoding");
          NoteCarriedDate(ContentBytes(ih.body, icte ? std::string_view(*icte) : std::string_view(), w),
                          c);
          posts += 2;  // a digest is never one post
        }
      }
    }
    bool note = !partAttachment && StartsWithIgnoreCase(pt.value, "text/") && !pt.Param("name") &&
                !disposition.Param("filename");
    if (!note) onlyNotesBefore = false;
    c.others.push_back(part);
  }
  if (posts != 1) {
    c.havePost = false;
    c.post.clear();
  }
  return c;
}

// A post the list wrapped: its author's name ends in " via LISTNAME", or its address is the
// list's own (List-Post, or the List-Id's id with "@" for its first "."); a forward or digest
// without a date of its own is shown as the post it carries too.
bool ListWrapped(const HeaderBlock& h, const DecodedMessage& m) {
  if (!m.hasDate) return true;
  std::string name = ToLowerAscii(m.authorName);
  size_t via = name.rfind(" via ");
  if (via != std::string::npos && via > 0 && via + 5 < name.size()) return true;
  if (m.address.empty()) return false;
  if (const std::string* post = h.Find("List-Post")) {
    std::string_view a = AngleContent(*post);
    if (StartsWithIgnoreCase(a, "mailto:")) a.remove_prefix(7);
    a = a.substr(0, a.find('?'));
    if (EqualsIgnoreCase(a, m.address)) return true;
  }
  if (const std::string* id = h.Find("List-Id")) {
    std::string dotted = m.address;
    std::replace(dotted.begin(), dotted.end(), '@', '.');
    if (EqualsIgnoreCase(AngleContent(*id), dotted)) return true;
  }
  return false;
}

}  // namespace

DecodedMessage DecodeMessage(std::string_view raw, TextDecoder& decoder) {
  DecodedMessage m;
  decoder.TakeUnknownLabels();  // what an earlier message left
  raw = WithoutLeadingNoise(raw);
  HeaderBlock h = ParseHeaderBlock(raw);
  m.isMail = !h.fields.empty();
  DecodeHeaders(h, m, decoder);

  Walk w(decoder, m.problems);
  Carried carried = MayCarryMessages(h) ? FindCarried(h, w) : Carried();
  if (carried.havePost && ListWrapped(h, m)) {
    // The post comes first and is the message: its author and date, its text, then the
    // note of the list that wrapped it.
    DecodedMessage post;
    HeaderBlock ph = ParseHeaderBlock(carried.post);
    DecodeHeaders(ph, post, decoder);
    if (!post.authorName.empty() || !post.address.empty()) {
      m.authorName = post.authorName;
      m.address = post.address;
    }
    if (post.hasDate) {
      m.date = post.date;
      m.hasDate = true;
    }
    if (m.subject.empty()) m.subject = post.subject;
    if (m.inReplyTo.empty() && m.references.empty()) {
      m.inReplyTo = post.inReplyTo;
      m.references = post.references;
    }
    Walk postWalk(decoder, m.problems, 1);
    WalkEntity(carried.post, "text/plain", postWalk);
    Walk noteWalk(decoder, m.problems, 1);
    for (std::string_view part : carried.others) WalkEntity(part, carried.othersDefault, noteWalk);
    m.body = RenderBody(postWalk);
    std::string note = RenderBody(noteWalk);
    if (!m.body.empty() && !note.empty()) m.body += '\n';
    m.body += note;
  } else {
    WalkEntity(raw, "text/plain", w);
    m.body = RenderBody(w);
  }

  // No date of its own: the newest post it carries, its newest Received field, its
  // Resent-Date.
  if (!m.hasDate && carried.haveNewest) {
    m.date = carried.newest;
    m.hasDate = true;
  }
  for (const HeaderField& f : h.fields) {
    if (m.hasDate) break;
    if (EqualsIgnoreCase(f.name, "Received")) m.hasDate = ReceivedDate(f.value, &m.date);
  }
  if (!m.hasDate) {
    if (const std::string* d = h.Find("Resent-Date")) m.hasDate = ParseMailDate(*d, &m.date);
  }
  m.unknownCharsets = decoder.TakeUnknownLabels();
  return m;
}

std::string AuthorOf(const DecodedMessage& m) {
  return m.authorName.empty() ? m.address : m.authorName;
}

}  // namespace sorvane::mail
