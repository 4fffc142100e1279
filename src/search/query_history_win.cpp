// The query box's history.
#include "search/search_engine.h"

namespace sorvane {

namespace {

constexpr LRESULT kHistoryLength = 20;

// The buffer has room for the terminator. An error length gives an empty text, and the result is
// trimmed to what was copied.
std::string ComboItem(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

}  // namespace

// Only the first equal entry is removed before the text goes on top and is selected. With 20
// entries already there, index 20 (the oldest) is dropped after the insert, leaving 20.
void AddToHistory(HWND dialog, int id, const std::string& text) {
  if (text.empty()) return;
  HWND combo = GetDlgItem(dialog, id);
  if (!combo) return;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (ComboItem(combo, i) == text) {
      SendMessageA(combo, CB_DELETESTRING, i, 0);
      break;
    }
  }
  const LRESULT before = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  if (before > kHistoryLength - 1) SendMessageA(combo, CB_DELETESTRING, before, 0);
}

}  // namespace sorvane
