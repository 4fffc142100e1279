// Text in a declared charset to Windows-1252. The portable part handles UTF-8 and the
// Latin-1 family itself; every other charset goes through the platform's converter (iconv
// natively, MultiByteToWideChar on Windows) behind CharsetConverter.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sorvane::mail {

class CharsetConverter {
 public:
  virtual ~CharsetConverter() = default;
  // Appends the characters of bytes, read in charset (a lower-case MIME name), to out. Bytes
  // that are not valid in the charset become U+FFFD. False, with nothing appended, when the
  // platform does not know the charset.
  virtual bool ToUnicode(std::string_view charset, std::string_view bytes,
                         std::u32string& out) = 0;
};

// The converter of the platform this program was built for.
std::unique_ptr<CharsetConverter> MakeSystemCharsetConverter();

// Lower-case charset name without quotes, blanks or an RFC 2231 language ("utf-8*en").
std::string CanonicalCharset(std::string_view name);

class TextDecoder {
 public:
  explicit TextDecoder(CharsetConverter& system) : system_(system) {}

  // Appends bytes in charset as Windows-1252 (line ends untouched). No charset, US-ASCII,
  // ISO-8859-1 and Windows-1252 are read as UTF-8 when the bytes are valid UTF-8, else as
  // Windows-1252; so is a charset the platform does not know, and then false is returned.
  bool Append(std::string_view charset, std::string_view bytes, std::string& out);

 private:
  CharsetConverter& system_;
  std::u32string scratch_;
};

}  // namespace sorvane::mail
