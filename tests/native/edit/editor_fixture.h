// A recording host and small helpers for driving the editor engine in tests.
#pragma once

#include <string>
#include <vector>

#include "controls/edit/edit_state.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/typing.h"

namespace sorvane {

class RecordingHost : public QuietHost {
 public:
  int beeps = 0, focus = 0, escapes = 0, caretRebuilds = 0, outOfMemory = 0;
  int paintsNow = 0, invalidations = 0, updates = 0;
  std::vector<int> paintHintsPainted;  // paintHint at each immediate repaint
  bool shift = false, ctrl = false, scrollLock = false;
  std::string clipboard;
  bool clipboardOpen = true;
  EdmState* st = nullptr;

  void Beep() override { ++beeps; }
  std::string ClipboardGetText() override { return clipboardOpen ? clipboard : std::string(); }
  bool ClipboardSetText(const std::string& text) override {
    if (text.empty() || !clipboardOpen) return false;
    clipboard = text;
    return true;
  }
  bool ShiftHeld() override { return shift; }
  bool CtrlHeld() override { return ctrl; }
  bool ScrollLockOn() override { return scrollLock; }
  void Repaint(bool now) override {
    if (!now) {
      ++invalidations;
      return;
    }
    ++paintsNow;
    if (st) paintHintsPainted.push_back(st->paintHint);
  }
  void RecreateCaret() override { ++caretRebuilds; }
  void TakeFocus() override { ++focus; }
  void NotifyUpdate(int) override { ++updates; }
  void NotifyEscape() override { ++escapes; }
  void NotifyOutOfMemory() override { ++outOfMemory; }
};

// An editor with a host, a 30 x 80 view and the given text (CR LF or LF line ends).
struct Editor {
  RecordingHost host;
  EdmState st{&host};

  explicit Editor(const std::string& text = std::string(), int visibleLines = 30) {
    host.st = &st;
    st.visibleLines = visibleLines;
    st.visibleCols = 80;
    st.charWidth = 8;
    st.lineHeight = 15;
    edmTxtSet(st, text);
  }

  std::string Text() { return edmTxtGet(st, false); }
  std::string Line(int i) const { return edmTxtGetLine(st, i); }
  void Caret(int col, int line) {
    st.caretCol = st.selStartCol = st.selEndCol = col;
    st.caretLine = st.selStartLine = st.selEndLine = line;
    st.selLength = 0;
  }
  // Anchor at (c1, l1), moving end and caret at (c2, l2).
  void Select(int c1, int l1, int c2, int l2) {
    st.selStartCol = c1;
    st.selStartLine = l1;
    st.caretCol = st.selEndCol = c2;
    st.caretLine = st.selEndLine = l2;
    edmUpdateSelLength(st);
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) edmChar(st, c);
  }
  void TypeCtrl(int code) {
    host.ctrl = true;
    edmChar(st, code);
    host.ctrl = false;
  }
};

}  // namespace sorvane
