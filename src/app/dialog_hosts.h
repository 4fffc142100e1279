// The main window's side of the configuration and information dialogs: what they open with
// and what the configuration dialog's OK does to the viewer, the main window and the settings.
#pragma once

#include <string>

#include "dialogs/config_dialog.h"

namespace sorvane {

class MainWindow;

// OK of the configuration dialog: the word-wrap box and the viewer's word wrap (the shown
// message again when the wrap changed), grid lines, the main window's tooltips, the beep
// after a search, the viewer's font (the message again when it wraps), then the settings file.
class MainConfigHost final : public ConfigDialogHost {
 public:
  explicit MainConfigHost(MainWindow& app) : app_(app) {}
  void Apply(const ConfigValues& values, bool fontChanged) override;

 private:
  MainWindow& app_;
};

// The settings as the configuration dialog shows them.
ConfigValues CurrentConfigValues(const MainWindow& app);

// The information dialog's document: the RTF resource when RichEdit is loaded, otherwise ""
// (the dialog then shows its plain text).
const std::string& InfoDocumentRtf(const MainWindow& app);

}  // namespace sorvane
