// Windows-1252 case transforms and the fold table.
#include "base/ansi_case.h"

namespace sorvane {

namespace {

using Byte = unsigned char;

}  // namespace

void UpperCaseAnsi(std::string& text) {
  // By the table, 0xF7 and 0xFF come back as they are.
  for (char& c : text) c = static_cast<char>(kUpperAnsi[static_cast<Byte>(c)]);
}

void LowerCaseAnsi(std::string& text) {
  // 0xD7 is not a capital, so it stays.
  for (char& c : text)
    if (IsUpperAnsi(static_cast<Byte>(c))) c = static_cast<char>(static_cast<Byte>(c) + 0x20);
}

void ToggleCaseAnsi(std::string& text) {
  for (char& c : text) {
    const Byte b = static_cast<Byte>(c);
    if (IsUpperAnsi(b)) c = static_cast<char>(b + 0x20);
    else if (IsLowerAnsi(b)) c = static_cast<char>(b - 0x20);
  }
}

// Each letter is lowered first; then the first letter of each word is raised.
void CapitalizeAnsi(std::string& text) {
  bool inWord = false;
  for (char& c : text) {
    Byte b = static_cast<Byte>(c);
    if (IsUpperAnsi(b)) b = static_cast<Byte>(b + 0x20);
    // 0xFF counts as a letter here, though IsLowerAnsi leaves it out.
    if (IsLowerAnsi(b) || b == 0xFF) {
      if (!inWord) {
        b = static_cast<Byte>(b - 0x20);
        inWord = true;
      }
    } else if (!IsAnsiApostrophe(b)) {
      inWord = false;
    }
    c = static_cast<char>(b);
  }
}

}  // namespace sorvane
