// Dialog templates built in memory.
#include "ui/dialog_template.h"

namespace sorvane {

DialogTemplate::DialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                               const std::string& title, WORD pointSize,
                               const std::string& faceName) {
  // DS_SETFONT is always set, so the point size and face name written after the title are read.
  AddDword(style | DS_SETFONT);
  AddDword(exStyle);
  // Remembers where the item count sits, so AddItem can raise it in place.
  countIndex_ = words_.size();
  AddWord(0);  // cdit, counted up by AddItem
  AddWord(static_cast<WORD>(x));
  AddWord(static_cast<WORD>(y));
  AddWord(static_cast<WORD>(cx));
  AddWord(static_cast<WORD>(cy));
  AddWord(0);  // no menu
  AddWord(0);  // the predefined dialog class
  AddString(title);
  AddWord(pointSize);
  AddString(faceName);
}

void DialogTemplate::AddItem(WORD id, const std::string& className, const std::string& text,
                             DWORD style, DWORD exStyle, short x, short y, short cx, short cy) {
  // Each item must start on a DWORD boundary; the previous string may have left an odd count of
  // words.
  AlignToDword();
  AddDword(style);
  AddDword(exStyle);
  AddWord(static_cast<WORD>(x));
  AddWord(static_cast<WORD>(y));
  AddWord(static_cast<WORD>(cx));
  AddWord(static_cast<WORD>(cy));
  AddWord(id);
  AddString(className);
  AddString(text);
  AddWord(0);  // no creation data
  // Counts the item in the header's cdit word.
  ++words_[countIndex_];
}

const DLGTEMPLATE* DialogTemplate::Get() {
  // Points into the vector's storage, which a later AddItem may reallocate.
  return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
}

void DialogTemplate::AlignToDword() {
  // The vector's storage is DWORD-aligned, so an even word count is a DWORD boundary.
  if (words_.size() % 2 != 0) words_.push_back(0);
}

void DialogTemplate::AddWord(WORD w) { words_.push_back(w); }

void DialogTemplate::AddDword(DWORD d) {
  words_.push_back(LOWORD(d));
  words_.push_back(HIWORD(d));
}

void DialogTemplate::AddString(const std::string& ansi) {
  if (!ansi.empty()) {
    // The first call measures the UTF-16 length and the second fills it, both through the ANSI
    // code page. An empty string, or one that fails to convert, leaves only the terminating zero
    // word.
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], n);
    for (wchar_t c : wide) words_.push_back(static_cast<WORD>(c));
  }
  words_.push_back(0);
}

}  // namespace sorvane
