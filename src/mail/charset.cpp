// Charset labels and the portable side of charset conversion.
#include "mail/charset.h"

#include <algorithm>
#include <utility>

#include "mail/ascii_text.h"
#include "mail/charset_decoders.h"
#include "mail/windows1252.h"

namespace sorvane::mail {

namespace {

// Picks the path TextDecoder::Append takes: UTF-8, undeclared and single-byte text are written
// straight out, the others first go through DecodeToUnicode.
enum class Kind {
  kUtf8,
  kUndeclared,  // UTF-8 when valid, else Windows-1252
  kSingleByte,
  kDoubleByte,
  kGb18030,
  kEucJp,
  kIso2022,
  kHz,
  kUtf16Le,
  kUtf16Be,
  kUtf7,
};

// doubleByte matters only for Kind::kDoubleByte entries; the others keep the default and never
// read it.
struct Encoding {
  const char* name;
  Kind kind;
  DoubleByte doubleByte = DoubleByte::kShiftJis;
};

// The names here are the targets kLabels points to, and single-byte tables are found by this name;
// windows-1252 is kUndeclared, so every label mapped to it, such as ascii, iso-8859-1 or 8bit, is
// treated like a missing charset.
const Encoding kEncodings[] = {
    {"utf-8", Kind::kUtf8},
    {"windows-1252", Kind::kUndeclared},
    {"ibm866", Kind::kSingleByte},
    {"iso-8859-2", Kind::kSingleByte},
    {"iso-8859-3", Kind::kSingleByte},
    {"iso-8859-4", Kind::kSingleByte},
    {"iso-8859-5", Kind::kSingleByte},
    {"iso-8859-6", Kind::kSingleByte},
    {"iso-8859-7", Kind::kSingleByte},
    {"iso-8859-8", Kind::kSingleByte},
    {"iso-8859-10", Kind::kSingleByte},
    {"iso-8859-13", Kind::kSingleByte},
    {"iso-8859-14", Kind::kSingleByte},
    {"iso-8859-15", Kind::kSingleByte},
    {"iso-8859-16", Kind::kSingleByte},
    {"koi8-r", Kind::kSingleByte},
    {"koi8-u", Kind::kSingleByte},
    {"macintosh", Kind::kSingleByte},
    {"windows-874", Kind::kSingleByte},
    {"windows-1250", Kind::kSingleByte},
    {"windows-1251", Kind::kSingleByte},
    {"windows-1253", Kind::kSingleByte},
    {"windows-1254", Kind::kSingleByte},
    {"windows-1255", Kind::kSingleByte},
    {"windows-1256", Kind::kSingleByte},
    {"windows-1257", Kind::kSingleByte},
    {"windows-1258", Kind::kSingleByte},
    {"x-mac-cyrillic", Kind::kSingleByte},
    {"ibm437", Kind::kSingleByte},
    {"ibm850", Kind::kSingleByte},
    {"ibm852", Kind::kSingleByte},
    {"gbk", Kind::kDoubleByte, DoubleByte::kGbk},
    {"gb18030", Kind::kGb18030},
    {"big5", Kind::kDoubleByte, DoubleByte::kBig5},
    {"euc-jp", Kind::kEucJp},
    {"iso-2022-jp", Kind::kIso2022},
    {"shift_jis", Kind::kDoubleByte, DoubleByte::kShiftJis},
    {"euc-kr", Kind::kDoubleByte, DoubleByte::kKorean},
    {"iso-2022-kr", Kind::kIso2022},
    {"iso-2022-cn", Kind::kIso2022},
    {"hz-gb-2312", Kind::kHz},
    {"utf-16le", Kind::kUtf16Le},
    {"utf-16be", Kind::kUtf16Be},
    {"utf-7", Kind::kUtf7},
};

// Every label of the WHATWG Encoding Standard with its encoding, then (from "cp932" on) the
// aliases mail uses besides. The Standard's "replacement" labels are read here as the
// ISO-2022 and HZ text they name: a mail reader shows that text.
const std::pair<const char*, const char*> kLabels[] = {
    {"unicode-1-1-utf-8", "utf-8"}, {"unicode11utf8", "utf-8"}, {"unicode20utf8", "utf-8"},
    {"utf-8", "utf-8"}, {"utf8", "utf-8"}, {"x-unicode20utf8", "utf-8"},
    {"866", "ibm866"}, {"cp866", "ibm866"}, {"csibm866", "ibm866"}, {"ibm866", "ibm866"},
    {"csisolatin2", "iso-8859-2"}, {"iso-8859-2", "iso-8859-2"}, {"iso-ir-101", "iso-8859-2"},
    {"iso8859-2", "iso-8859-2"}, {"iso88592", "iso-8859-2"}, {"iso_8859-2", "iso-8859-2"},
    {"iso_8859-2:1987", "iso-8859-2"}, {"l2", "iso-8859-2"}, {"latin2", "iso-8859-2"},
    {"csisolatin3", "iso-8859-3"}, {"iso-8859-3", "iso-8859-3"}, {"iso-ir-109", "iso-8859-3"},
    {"iso8859-3", "iso-8859-3"}, {"iso88593", "iso-8859-3"}, {"iso_8859-3", "iso-8859-3"},
    {"iso_8859-3:1988", "iso-8859-3"}, {"l3", "iso-8859-3"}, {"latin3", "iso-8859-3"},
    {"csisolatin4", "iso-8859-4"}, {"iso-8859-4", "iso-8859-4"}, {"iso-ir-110", "iso-8859-4"},
    {"iso8859-4", "iso-8859-4"}, {"iso88594", "iso-8859-4"}, {"iso_8859-4", "iso-8859-4"},
    {"iso_8859-4:1988", "iso-8859-4"}, {"l4", "iso-8859-4"}, {"latin4", "iso-8859-4"},
    {"csisolatincyrillic", "iso-8859-5"}, {"cyrillic", "iso-8859-5"},
    {"iso-8859-5", "iso-8859-5"}, {"iso-ir-144", "iso-8859-5"}, {"iso8859-5", "iso-8859-5"},
    {"iso88595", "iso-8859-5"}, {"iso_8859-5", "iso-8859-5"}, {"iso_8859-5:1988", "iso-8859-5"},
    {"arabic", "iso-8859-6"}, {"asmo-708", "iso-8859-6"}, {"csiso88596e", "iso-8859-6"},
    {"csiso88596i", "iso-8859-6"}, {"csisolatinarabic", "iso-8859-6"}, {"ecma-114", "iso-8859-6"},
    {"iso-8859-6", "iso-8859-6"}, {"iso-8859-6-e", "iso-8859-6"}, {"iso-8859-6-i", "iso-8859-6"},
    {"iso-ir-127", "iso-8859-6"}, {"iso8859-6", "iso-8859-6"}, {"iso88596", "iso-8859-6"},
    {"iso_8859-6", "iso-8859-6"}, {"iso_8859-6:1987", "iso-8859-6"},
    {"csisolatingreek", "iso-8859-7"}, {"ecma-118", "iso-8859-7"}, {"elot_928", "iso-8859-7"},
    {"greek", "iso-8859-7"}, {"greek8", "iso-8859-7"}, {"iso-8859-7", "iso-8859-7"},
    {"iso-ir-126", "iso-8859-7"}, {"iso8859-7", "iso-8859-7"}, {"iso88597", "iso-8859-7"},
    {"iso_8859-7", "iso-8859-7"}, {"iso_8859-7:1987", "iso-8859-7"}, {"sun_eu_greek", "iso-8859-7"},
    {"csiso88598e", "iso-8859-8"}, {"csisolatinhebrew", "iso-8859-8"}, {"hebrew", "iso-8859-8"},
    {"iso-8859-8", "iso-8859-8"}, {"iso-8859-8-e", "iso-8859-8"}, {"iso-ir-138", "iso-8859-8"},
    {"iso8859-8", "iso-8859-8"}, {"iso88598", "iso-8859-8"}, {"iso_8859-8", "iso-8859-8"},
    {"iso_8859-8:1988", "iso-8859-8"}, {"visual", "iso-8859-8"},
    {"csiso88598i", "iso-8859-8"}, {"iso-8859-8-i", "iso-8859-8"}, {"logical", "iso-8859-8"},
    {"csisolatin6", "iso-8859-10"}, {"iso-8859-10", "iso-8859-10"}, {"iso-ir-157", "iso-8859-10"},
    {"iso8859-10", "iso-8859-10"}, {"iso885910", "iso-8859-10"}, {"l6", "iso-8859-10"},
    {"latin6", "iso-8859-10"},
    {"iso-8859-13", "iso-8859-13"}, {"iso8859-13", "iso-8859-13"}, {"iso885913", "iso-8859-13"},
    {"iso-8859-14", "iso-8859-14"}, {"iso8859-14", "iso-8859-14"}, {"iso885914", "iso-8859-14"},
    {"csisolatin9", "iso-8859-15"}, {"iso-8859-15", "iso-8859-15"}, {"iso8859-15", "iso-8859-15"},
    {"iso885915", "iso-8859-15"}, {"iso_8859-15", "iso-8859-15"}, {"l9", "iso-8859-15"},
    {"iso-8859-16", "iso-8859-16"},
    {"cskoi8r", "koi8-r"}, {"koi", "koi8-r"}, {"koi8", "koi8-r"}, {"koi8-r", "koi8-r"},
    {"koi8_r", "koi8-r"},
    {"koi8-ru", "koi8-u"}, {"koi8-u", "koi8-u"},
    {"csmacintosh", "macintosh"}, {"mac", "macintosh"}, {"macintosh", "macintosh"},
    {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"}, {"iso-8859-11", "windows-874"}, {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"}, {"tis-620", "windows-874"}, {"windows-874", "windows-874"},
    {"cp1250", "windows-1250"}, {"windows-1250", "windows-1250"}, {"x-cp1250", "windows-1250"},
    {"cp1251", "windows-1251"}, {"windows-1251", "windows-1251"}, {"x-cp1251", "windows-1251"},
    {"ansi_x3.4-1968", "windows-1252"}, {"ascii", "windows-1252"}, {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"}, {"csisolatin1", "windows-1252"}, {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"}, {"iso-ir-100", "windows-1252"}, {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"}, {"iso_8859-1", "windows-1252"},
    {"iso_8859-1:1987", "windows-1252"}, {"l1", "windows-1252"}, {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"}, {"windows-1252", "windows-1252"}, {"x-cp1252", "windows-1252"},
    {"cp1253", "windows-1253"}, {"windows-1253", "windows-1253"}, {"x-cp1253", "windows-1253"},
    {"cp1254", "windows-1254"}, {"csisolatin5", "windows-1254"}, {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"}, {"iso8859-9", "windows-1254"}, {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"}, {"iso_8859-9:1989", "windows-1254"}, {"l5", "windows-1254"},
    {"latin5", "windows-1254"}, {"windows-1254", "windows-1254"}, {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"}, {"windows-1255", "windows-1255"}, {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"}, {"windows-1256", "windows-1256"}, {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"}, {"windows-1257", "windows-1257"}, {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"}, {"windows-1258", "windows-1258"}, {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"}, {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"chinese", "gbk"}, {"csgb2312", "gbk"}, {"csiso58gb231280", "gbk"}, {"gb2312", "gbk"},
    {"gb_2312", "gbk"}, {"gb_2312-80", "gbk"}, {"gbk", "gbk"}, {"iso-ir-58", "gbk"},
    {"x-gbk", "gbk"},
    {"gb18030", "gb18030"},
    {"big5", "big5"}, {"big5-hkscs", "big5"}, {"cn-big5", "big5"}, {"csbig5", "big5"},
    {"x-x-big5", "big5"},
    {"cseucpkdfmtjapanese", "euc-jp"}, {"euc-jp", "euc-jp"}, {"x-euc-jp", "euc-jp"},
    {"csiso2022jp", "iso-2022-jp"}, {"iso-2022-jp", "iso-2022-jp"},
    {"csshiftjis", "shift_jis"}, {"ms932", "shift_jis"}, {"ms_kanji", "shift_jis"},
    {"shift-jis", "shift_jis"}, {"shift_jis", "shift_jis"}, {"sjis", "shift_jis"},
    {"windows-31j", "shift_jis"}, {"x-sjis", "shift_jis"},
    {"cseuckr", "euc-kr"}, {"csksc56011987", "euc-kr"}, {"euc-kr", "euc-kr"},
    {"iso-ir-149", "euc-kr"}, {"korean", "euc-kr"}, {"ks_c_5601-1987", "euc-kr"},
    {"ks_c_5601-1989", "euc-kr"}, {"ksc5601", "euc-kr"}, {"ksc_5601", "euc-kr"},
    {"windows-949", "euc-kr"},
    {"csiso2022kr", "iso-2022-kr"}, {"hz-gb-2312", "hz-gb-2312"}, {"iso-2022-cn", "iso-2022-cn"},
    {"iso-2022-cn-ext", "iso-2022-cn"}, {"iso-2022-kr", "iso-2022-kr"},
    {"unicodefffe", "utf-16be"}, {"utf-16be", "utf-16be"},
    {"csunicode", "utf-16le"}, {"iso-10646-ucs-2", "utf-16le"}, {"ucs-2", "utf-16le"},
    {"unicode", "utf-16le"}, {"unicodefeff", "utf-16le"}, {"utf-16", "utf-16le"},
    {"utf-16le", "utf-16le"},
    {"x-user-defined", "windows-1252"},
    // Mail's own.
    {"cp932", "shift_jis"}, {"x-ms-cp932", "shift_jis"}, {"cp936", "gbk"}, {"ms936", "gbk"},
    {"euc-cn", "gbk"}, {"x-euc-cn", "gbk"}, {"cp949", "euc-kr"}, {"uhc", "euc-kr"},
    {"ks_c_5601", "euc-kr"}, {"cp950", "big5"}, {"cp874", "windows-874"},
    {"iso-2022-jp-1", "iso-2022-jp"}, {"iso-2022-jp-2", "iso-2022-jp"},
    {"csiso2022jp2", "iso-2022-jp"},
    {"utf-7", "utf-7"}, {"unicode-1-1-utf-7", "utf-7"}, {"csunicode11utf7", "utf-7"},
    {"x-unicode-2-0-utf-7", "utf-7"},
    {"latin-1", "windows-1252"}, {"latin-2", "iso-8859-2"}, {"latin-9", "iso-8859-15"},
    {"latin9", "iso-8859-15"}, {"us", "windows-1252"}, {"iso646-us", "windows-1252"},
    {"ansi_x3.4-1986", "windows-1252"}, {"csascii", "windows-1252"},
    {"x-unknown", "windows-1252"}, {"unknown-8bit", "windows-1252"}, {"unknown", "windows-1252"},
    {"default", "windows-1252"}, {"8bit", "windows-1252"}, {"7bit", "windows-1252"},
    {"437", "ibm437"}, {"cp437", "ibm437"}, {"ibm437", "ibm437"}, {"cspc8codepage437", "ibm437"},
    {"850", "ibm850"}, {"cp850", "ibm850"}, {"ibm850", "ibm850"},
    {"cspc850multilingual", "ibm850"}, {"852", "ibm852"}, {"cp852", "ibm852"},
    {"ibm852", "ibm852"}, {"cspcp852", "ibm852"},
};

// A label reduced to its letters and digits: "ISO_8859-1", "iso8859-1" and "ISO-8859-1" meet.
std::string LettersAndDigits(std::string_view label) {
  // Only lowercase letters and digits survive, so labels must already be lowered, as
  // CanonicalCharset does; "iso_8859-1:1987" becomes "iso885911987".
  std::string key;
  for (char c : label) {
    if ((c >= 'a' && c <= 'z') || IsDigit(c)) key += c;
  }
  return key;
}

// Two sorted tables built from kLabels: one of labels as written, one of their LettersAndDigits
// keys for looser matching.
struct LabelIndex {
  std::vector<std::pair<std::string, const Encoding*>> exact, loose;
  LabelIndex() {
    for (const auto& [label, name] : kLabels) {
      // A linear search over kEncodings; a name found nowhere leaves the entry null, which Find
      // then returns like a missing label.
      const Encoding* e = nullptr;
      for (const Encoding& candidate : kEncodings) {
        if (std::string_view(candidate.name) == name) e = &candidate;
      }
      exact.emplace_back(label, e);
      loose.emplace_back(LettersAndDigits(label), e);
    }
    // Sorting is what lets Find use lower_bound; stable_sort keeps kLabels order among equal loose
    // keys, such as "iso-8859-1", "iso8859-1" and "iso88591", so the earliest of them is the one
    // found.
    for (auto* list : {&exact, &loose}) {
      std::stable_sort(list->begin(), list->end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }
  }
  // A binary search that returns the first entry whose key equals KEY, or null when lower_bound
  // lands on a different key or at the end.
  static const Encoding* Find(const std::vector<std::pair<std::string, const Encoding*>>& list,
                              std::string_view key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const auto& e, std::string_view k) { return e.first < k; });
    return it != list.end() && it->first == key ? it->second : nullptr;
  }
};

// The encoding of a canonical label; null when no decoder here knows it.
const Encoding* FindEncoding(std::string_view label) {
  // A function-local static, so both tables are built once, on first use, with initialization the
  // language makes thread-safe.
  static const LabelIndex index;
  // An exact match wins; otherwise "iso8859_1" is reduced to "iso88591" and found in the loose
  // table. A label with no letters or digits, such as "--", yields an empty key and no encoding.
  if (const Encoding* e = LabelIndex::Find(index.exact, label)) return e;
  std::string key = LettersAndDigits(label);
  return key.empty() ? nullptr : LabelIndex::Find(index.loose, key);
}

// Bytes below 0x80 pass as ASCII; higher ones index the table at b - 0x80, so 0xA0 reads entry
// 0x20, and a zero entry, meaning unmapped, becomes U+FFFD.
void AppendSingleByte(const char16_t* table, std::string_view bytes, ForumEncoding encoding,
                      std::string& out) {
  out.reserve(out.size() + bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      AppendForumChar(b, encoding, out);
    } else {
      char16_t cp = table[b - 0x80];
      AppendForumChar(cp ? cp : 0xFFFD, encoding, out);
    }
  }
}

// The encodings that give Unicode text first; false when the platform lacks a charset.
bool DecodeToUnicode(const Encoding& e, std::string_view bytes, CharsetConverter& system,
                     std::u32string& out) {
  // UTF-8, undeclared and single-byte kinds are handled by Append before this and reach the
  // default only in error; UTF-16 and UTF-7 are decoded without the system converter and so always
  // succeed.
  switch (e.kind) {
    case Kind::kDoubleByte: return decoders::DoubleByteText(e.doubleByte, bytes, system, out);
    case Kind::kGb18030: return decoders::Gb18030Text(bytes, system, out);
    case Kind::kEucJp: return decoders::EucJpText(bytes, system, out);
    case Kind::kIso2022: return decoders::Iso2022Text(bytes, system, out);
    case Kind::kHz: return decoders::HzText(bytes, system, out);
    case Kind::kUtf16Le: decoders::Utf16Text(bytes, false, out); return true;
    case Kind::kUtf16Be: decoders::Utf16Text(bytes, true, out); return true;
    case Kind::kUtf7: decoders::Utf7Text(bytes, out); return true;
    default: return false;
  }
}

}  // namespace

// A quoted label is unquoted and anything from '*' on, an RFC 2231 language suffix, is cut: '
// "UTF-8*en" ' trims, loses its quotes, becomes "UTF-8" and then "utf-8".
std::string CanonicalCharset(std::string_view name) {
  std::string_view v = TrimSpace(name);
  // The size test keeps a lone '"' from counting as both opening and closing quote.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = TrimSpace(v.substr(1, v.size() - 2));
  size_t star = v.find('*');
  if (star != std::string_view::npos) v = v.substr(0, star);
  return ToLowerAscii(TrimSpace(v));
}

// Gives the canonical encoding name, or "" when the label is empty or unknown, since FindEncoding
// finds neither.
std::string EncodingOfLabel(std::string_view label) {
  const Encoding* e = FindEncoding(CanonicalCharset(label));
  return e ? e->name : "";
}

// The order matters: an empty label or a windows-1252 one goes the undeclared way before anything
// else, then UTF-8, then single-byte tables, and only the rest are decoded to code points in
// scratch_ and written one by one in the forum encoding encoding_.
bool TextDecoder::Append(std::string_view charset, std::string_view bytes, std::string& out) {
  const std::string label = CanonicalCharset(charset);
  const Encoding* e = FindEncoding(label);
  if (label.empty() || (e && e->kind == Kind::kUndeclared)) {
    AppendUndeclaredText(bytes, encoding_, out);
    return true;
  }
  if (e && e->kind == Kind::kUtf8) {
    AppendUtf8Text(bytes, encoding_, out);
    return true;
  }
  if (e && e->kind == Kind::kSingleByte) {
    AppendSingleByte(decoders::SingleByteTableOf(e->name), bytes, encoding_, out);
    return true;
  }
  // scratch_ is a member reused across calls to keep its capacity, so it must be emptied first.
  scratch_.clear();
  // The null test comes first so DecodeToUnicode is never handed a missing encoding; an unknown
  // label and a decoder lacking its charset fall back the same way, and false tells the caller.
  if (!e || !DecodeToUnicode(*e, bytes, system_, scratch_)) {
    NoteUnknown(label);
    AppendUndeclaredText(bytes, encoding_, out);
    return false;
  }
  // One byte per code point is only a lower bound; characters beyond ASCII may take more.
  out.reserve(out.size() + scratch_.size());
  for (char32_t cp : scratch_) AppendForumChar(cp, encoding_, out);
  return true;
}

// The label is cut to 40 bytes and every space, control byte, DEL or byte from 0x80 up becomes
// '?', before the duplicate test, so two labels that differ only in replaced bytes are kept once.
void TextDecoder::NoteUnknown(std::string_view label) {
  // The label goes into a report: printable ASCII only, and not endless.
  std::string shown;
  for (char c : label.substr(0, 40)) shown += c > ' ' && c < 127 ? c : '?';
  if (std::find(unknown_.begin(), unknown_.end(), shown) == unknown_.end()) {
    unknown_.push_back(std::move(shown));
  }
}

// The swap leaves the list empty, so each call returns only labels noted since the last one, and a
// label seen again afterwards is noted anew.
std::vector<std::string> TextDecoder::TakeUnknownLabels() {
  std::vector<std::string> labels;
  labels.swap(unknown_);
  return labels;
}

}  // namespace sorvane::mail
