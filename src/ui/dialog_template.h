// Dialog templates built in memory: the header, then items at DWORD boundaries, every array
// WORD-aligned and every string UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sorvane {

class DialogTemplate {
 public:
  // Positions and sizes in dialog units of the template's font; cx and cy are the client size.
  DialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                 const std::string& title, WORD pointSize, const std::string& faceName);

  // A control by class name ("BUTTON", "EDIT", a registered custom class ...).
  void AddItem(WORD id, const std::string& className, const std::string& text, DWORD style,
               DWORD exStyle, short x, short y, short cx, short cy);

  // The finished template, valid while this object lives and no item is added.
  const DLGTEMPLATE* Get();

 private:
  void AlignToDword();
  void AddWord(WORD w);
  void AddDword(DWORD d);
  void AddString(const std::string& ansi);

  std::vector<WORD> words_;
  size_t countIndex_ = 0;  // where the item count lives in the header
};

}  // namespace sorvane
