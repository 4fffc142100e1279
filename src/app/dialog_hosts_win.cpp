// The main window's side of the configuration and information dialogs.
#include "app/dialog_hosts.h"

#include <windows.h>
#include <commctrl.h>

#include "app/main_window.h"
#include "app/message_view.h"
#include "app/settings.h"
#include "controls/edit/edm32edit.h"

namespace sorvane {

// Each setting is stored and applied to its control in turn, and the settings file is written
// last.
void MainConfigHost::Apply(const ConfigValues& values, bool fontChanged) {
  Settings& s = app_.Settings;
  HWND viewer = app_.Viewer;

  s.WordWrap = values.wordWrap;
  // Read before the box is set below: its old state is what the shown message was wrapped with.
  const bool wrapShown =
      app_.WordWrapBox && SendMessageA(app_.WordWrapBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (app_.WordWrapBox)
    SendMessageA(app_.WordWrapBox, BM_SETCHECK, s.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
  if (viewer) SendMessageA(viewer, EDM_SETWORDWRAP, s.WordWrap ? 1 : 0, 0);
  // Wrapping happens as a message is shown: show it again.
  if (s.WordWrap != wrapShown) ShowSelectedTopic(app_);

  s.GridLines = values.gridLines;
  // The grid lines are switched in the viewer only when it exists; the setting is stored either
  // way.
  if (viewer) SendMessageA(viewer, EDM_SETGRIDLINES, s.GridLines ? 1 : 0, 1);

  s.ToolTips = values.toolTips;
  if (app_.TooltipWindow)
    SendMessageA(app_.TooltipWindow, TTM_ACTIVATE, s.ToolTips ? TRUE : FALSE, 0);

  s.Ping = values.ping;

  s.FontName = values.fontName;
  s.FontSize = values.fontSize;
  // The viewer's font changes only when the dialog reports a font change.
  if (fontChanged) {
    if (viewer) edmSetFont(viewer, s.FontName.c_str(), s.FontSize, 0, FALSE, FALSE);
    // Wrapped lines depend on the character width.
    if (s.WordWrap) ShowSelectedTopic(app_);
  }
  // Saved after every field has been stored.
  SaveMainWindowSettings(app_);
}

// Copies the six settings the dialog edits.
ConfigValues CurrentConfigValues(const MainWindow& app) {
  const Settings& s = app.Settings;
  ConfigValues values;
  values.gridLines = s.GridLines;
  values.wordWrap = s.WordWrap;
  values.ping = s.Ping;
  values.toolTips = s.ToolTips;
  values.fontName = s.FontName;
  values.fontSize = s.FontSize;
  return values;
}

const std::string& InfoDocumentRtf(const MainWindow& app) {
  // A static empty string, so the returned reference stays valid.
  static const std::string none;
  return app.RichEditModule ? app.RtfInfoText : none;
}

}  // namespace sorvane
