// Reading text out of windows.
#include "ui/window_text.h"

namespace sorvane {

// One byte more than the length leaves room for the null GetWindowTextA writes; the returned count
// excludes it, so the resize drops it, and a text that shrank between the two calls is cut to what
// was copied.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int n = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return text;
}

std::string ComboItemText(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};  // CB_ERR: no such item
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT n = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(&text[0]));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

}  // namespace sorvane
