// The "Configure..." dialog: the viewer's grid lines, word wrap, font and size, the beep after
// a search and the tooltips. It shows the values it is given and hands the chosen ones to its
// host on OK; Cancel hands over nothing.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/config_values.h"

namespace sorvane {

constexpr int IDC_CFG_EDITOR_GROUP = 811;
constexpr int IDC_CFG_GENERAL_GROUP = 813;
constexpr int IDC_CFG_WORDWRAP = 853;
constexpr int IDC_CFG_GRIDLINES = 854;
constexpr int IDC_CFG_FONT = 857;
constexpr int IDC_CFG_TOOLTIPS = 858;
constexpr int IDC_CFG_PING = 859;
constexpr int IDC_CFG_SIZE = 860;

// What OK asks of the window that opened the dialog.
class ConfigDialogHost {
 public:
  // Applies and keeps VALUES, the dialog's choices. FONTCHANGED: the face or size differs
  // from what the dialog was opened with (see TakeFontChoice).
  virtual void Apply(const ConfigValues& values, bool fontChanged) = 0;

 protected:
  ~ConfigDialogHost() = default;
};

// Builds the dialog over OWNER showing CURRENT, runs it modally and returns once OK or Cancel
// closed it.
void ShowConfigDialog(HWND owner, const ConfigValues& current, ConfigDialogHost& host);

// Builds and shows the dialog over OWNER without running it (ShowConfigDialog's first half).
// HOST must outlive the dialog.
HWND CreateConfigDialog(HWND owner, const ConfigValues& current, ConfigDialogHost& host);

}  // namespace sorvane
