// The progress dialog of an import, which runs while the program goes on (the dialog does not
// disable its owner), and the summary shown when an import has ended.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

// The summary's text in its dialog.
constexpr int IDC_IMPORT_SUMMARY_TEXT = 3211;

// What the progress dialog asks of the import it shows.
class ImportProgressHost {
 public:
  // Cancel was clicked (or Escape pressed): the import is to stop.
  virtual void CancelPressed() = 0;

 protected:
  ~ImportProgressHost() = default;
};

// Makes and shows the progress dialog of an import over OWNER, which stays usable. TITLE names
// the forum, in UTF-8; HOST hears Cancel and outlives the dialog, which the caller destroys.
HWND CreateImportProgressDialog(HWND owner, const std::string& title, ImportProgressHost& host);

// What the dialog shows: STATUS ("Reading: 2019-May.txt.gz"), COUNT ("1,234 messages,
// 5.6 MB") and the bar at PERCENT.
void SetImportProgress(HWND dialog, const std::string& status, const std::string& count,
                       int percent);

// The summary of an ended import in a modal dialog over OWNER, titled TITLE; lines end in LF.
// The summary is wide: it names the forum in the forum's own encoding.
void ShowImportSummary(HWND owner, const std::string& title, const std::wstring& summary);

}  // namespace sorvane
