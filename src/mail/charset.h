// Text in a declared charset to a forum's encoding: Windows-1252 or UTF-8. Charset labels are read as the WHATWG Encoding
// Standard names them (with the aliases mail adds). The portable part decodes UTF-8, UTF-16,
// UTF-7, the single-byte charsets (generated tables) and the stateful and multi-part forms of
// the East Asian charsets; the four East Asian double-byte charsets themselves go through the
// platform's converter (iconv natively, MultiByteToWideChar on Windows) behind
// CharsetConverter, which both read alike for every well-formed pair.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/forum_names.h"

namespace sorvane::mail {

// The double-byte charsets the platform converts: Shift_JIS as Windows-31J (CP932), GBK
// (CP936), Korean as Unified Hangul Code (CP949) and Big5 (CP950).
enum class DoubleByte { kShiftJis, kGbk, kKorean, kBig5 };

const char* IconvName(DoubleByte cs);
unsigned CodePage(DoubleByte cs);
bool IsLeadByte(DoubleByte cs, unsigned char b);
bool IsTrailByte(DoubleByte cs, unsigned char b);

class CharsetConverter {
 public:
  virtual ~CharsetConverter() = default;
  // Appends the characters of bytes to out. Every lead byte in bytes is followed by a trail
  // byte; a pair or a byte without a character becomes one U+FFFD. False, with nothing
  // appended, when the platform lacks the charset.
  virtual bool ToUnicode(DoubleByte cs, std::string_view bytes, std::u32string& out) = 0;
};

// The converter of the platform this program was built for.
std::unique_ptr<CharsetConverter> MakeSystemCharsetConverter();

// Lower-case charset name without quotes, blanks or an RFC 2231 language ("utf-8*en").
std::string CanonicalCharset(std::string_view name);

// The name of the encoding a charset label stands for ("shift_jis" for "x-sjis", "gbk" for
// "GB2312", "windows-1252" for "latin1"); "" for a label no decoder here knows.
std::string EncodingOfLabel(std::string_view label);

class TextDecoder {
 public:
  // Writes its text in ENCODING, the encoding of the forum it is for.
  explicit TextDecoder(CharsetConverter& system,
                       ForumEncoding encoding = ForumEncoding::kWindows1252)
      : system_(system), encoding_(encoding) {}

  ForumEncoding encoding() const { return encoding_; }
  void SetEncoding(ForumEncoding encoding) { encoding_ = encoding; }

  // Appends bytes in charset in the decoder's encoding (line ends untouched; see
  // AppendForumChar for what each encoding keeps). No charset, US-ASCII,
  // ISO-8859-1 and Windows-1252 are read as UTF-8 when the bytes are valid UTF-8, else as
  // Windows-1252; so is a charset no decoder knows, and then false is returned and the label
  // is noted (see TakeUnknownLabels).
  bool Append(std::string_view charset, std::string_view bytes, std::string& out);

  // The unknown labels met since the last call, each once, lower-case, in the order met.
  std::vector<std::string> TakeUnknownLabels();

 private:
  void NoteUnknown(std::string_view label);

  CharsetConverter& system_;
  ForumEncoding encoding_;
  std::u32string scratch_;
  std::vector<std::string> unknown_;
};

}  // namespace sorvane::mail
