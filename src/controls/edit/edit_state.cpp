// A fresh editor record, and the windowless host's alphanumeric test.
#include "controls/edit/edit_state.h"

#include "controls/edit/line_store.h"

namespace sorvane {

bool QuietHost::IsAlphaNumeric(unsigned char c) {
  // Beyond ASCII letters and digits, eleven bytes below 0xC0 count as alphanumeric, as does every
  // byte from 0xC0 up except 0xD7 and 0xF7.
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

EdmState::EdmState(EdmHost* h)
    : basicKeywords(edmBasicKeywordTable()),
      htmlKeywords(edmHtmlKeywordTable()),
      rcKeywords(edmRcKeywordTable()) {
  // One static QuietHost serves every state created without a host. Because it is static, it
  // outlives them all.
  static QuietHost quiet;
  host = h != nullptr ? h : &quiet;
  // Runs after the keyword tables are built and host is set.
  edmTxtReset(*this);
}

}  // namespace sorvane
