// The platform's charset converter and a decoder over it, for the tests.
#pragma once

#include <memory>

#include "mail/charset.h"

namespace sorvane::mail::testing {

struct Decoding {
  std::unique_ptr<CharsetConverter> converter = MakeSystemCharsetConverter();
  TextDecoder decoder{*converter};
};

}  // namespace sorvane::mail::testing
