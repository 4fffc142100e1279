// The main window's side of the configuration and information dialogs.
#include "app/dialog_hosts.h"

#include <windows.h>
#include <commctrl.h>

#include "app/app_state.h"
#include "app/settings.h"
#include "archive/message_view.h"
#include "controls/edit/edm32edit.h"

namespace sorvane {

void MainConfigHost::Apply(const ConfigValues& values, bool fontChanged) {
  Settings& s = g_app.Settings;
  HWND viewer = g_app.Viewer;

  s.WordWrap = values.wordWrap ? 1 : 0;
  const bool wrapShown =
      g_app.WordWrapBox && SendMessageA(g_app.WordWrapBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (g_app.WordWrapBox)
    SendMessageA(g_app.WordWrapBox, BM_SETCHECK, s.WordWrap ? BST_CHECKED : BST_UNCHECKED, 0);
  if (viewer) SendMessageA(viewer, EDM_SETWORDWRAP, static_cast<WPARAM>(s.WordWrap), 0);
  // Wrapping happens as a message is shown: show it again.
  if ((s.WordWrap != 0) != wrapShown) ShowSelectedTopic();

  s.GridLines = values.gridLines ? 1 : 0;
  if (viewer) SendMessageA(viewer, EDM_SETGRIDLINES, static_cast<WPARAM>(s.GridLines), 1);

  s.ToolTips = values.toolTips ? 1 : 0;
  if (g_app.TooltipWindow)
    SendMessageA(g_app.TooltipWindow, TTM_ACTIVATE, s.ToolTips ? TRUE : FALSE, 0);

  s.Ping = values.ping ? 1 : 0;

  s.FontName = values.fontName;
  s.FontSize = values.fontSize;
  if (fontChanged) {
    if (viewer) edmSetFont(viewer, s.FontName.c_str(), s.FontSize, 0, FALSE, FALSE);
    // Wrapped lines depend on the character width.
    if (s.WordWrap) ShowSelectedTopic();
  }
  SaveSettings();
}

ConfigValues CurrentConfigValues() {
  const Settings& s = g_app.Settings;
  ConfigValues values;
  values.gridLines = s.GridLines != 0;
  values.wordWrap = s.WordWrap != 0;
  values.ping = s.Ping != 0;
  values.toolTips = s.ToolTips != 0;
  values.fontName = s.FontName;
  values.fontSize = s.FontSize;
  return values;
}

const std::string& InfoDocumentRtf() {
  static const std::string none;
  return g_app.RichEditModule ? g_app.RtfInfoText : none;
}

}  // namespace sorvane
