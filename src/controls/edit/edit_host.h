// What the editor engine asks of the system: beeps, clipboard, code-page conversion, key
// states and the window work (repaint, caret, scroll bars, focus, notifications). The Win32
// control implements it; QuietHost answers without a window.
#pragma once

#include <string>

namespace sorvane {

class EdmHost {
 public:
  virtual ~EdmHost() = default;

  virtual void Beep() = 0;  // MessageBeep(-1)
  virtual std::string ClipboardGetText() = 0;
  // false when the text is empty or the clipboard cannot be opened.
  virtual bool ClipboardSetText(const std::string& text) = 0;
  virtual void OemToAnsi(std::string& text) = 0;
  virtual void AnsiToOem(std::string& text) = 0;
  virtual bool IsAlphaNumeric(unsigned char c) = 0;

  virtual bool ShiftHeld() = 0;
  virtual bool CtrlHeld() = 0;
  virtual bool ScrollLockOn() = 0;  // the toggle state

  // now: paint at once; otherwise only mark the window for painting.
  virtual void Repaint(bool now) = 0;
  virtual void PlaceCaret() = 0;
  virtual void RecreateCaret() = 0;  // after the overwrite mode changed
  virtual void RestoreTextCursor() = 0;
  virtual void UpdateScrollBars() = 0;
  virtual void TakeFocus() = 0;

  virtual void NotifyUpdate(int lParam) = 0;  // EDMN_UPDATE to the parent
  virtual void NotifyEscape() = 0;            // WM_COMMAND IDCANCEL to the parent
  virtual void NotifyOutOfMemory() = 0;       // WM_COMMAND EN_ERRSPACE to the parent
};

// A host without a window: no clipboard, no keys held, Windows-1252 letters and digits as
// alphanumerics. Tests and benchmarks derive from it.
class QuietHost : public EdmHost {
 public:
  void Beep() override {}
  std::string ClipboardGetText() override { return {}; }
  bool ClipboardSetText(const std::string&) override { return false; }
  void OemToAnsi(std::string&) override {}
  void AnsiToOem(std::string&) override {}
  bool IsAlphaNumeric(unsigned char c) override;
  bool ShiftHeld() override { return false; }
  bool CtrlHeld() override { return false; }
  bool ScrollLockOn() override { return false; }
  void Repaint(bool) override {}
  void PlaceCaret() override {}
  void RecreateCaret() override {}
  void RestoreTextCursor() override {}
  void UpdateScrollBars() override {}
  void TakeFocus() override {}
  void NotifyUpdate(int) override {}
  void NotifyEscape() override {}
  void NotifyOutOfMemory() override {}
};

}  // namespace sorvane
