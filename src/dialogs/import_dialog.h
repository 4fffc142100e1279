// The "Import mail" dialog: the mail to import (files and folders dropped on the program or
// chosen with the standard open dialog and a folder picker), the forum it goes to and that
// forum's name, and a line saying what will happen before the user confirms.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/import_choice.h"

namespace sorvane {

constexpr int IDC_IMPORT_SOURCES = 3201;
constexpr int IDC_IMPORT_FILES = 3202;
constexpr int IDC_IMPORT_FOLDER = 3203;
constexpr int IDC_IMPORT_FORUM = 3204;
constexpr int IDC_IMPORT_NAME = 3205;
constexpr int IDC_IMPORT_PREVIEW = 3206;

// The caption of the dialog and of the messages it shows.
constexpr char kImportDialogTitle[] = "Import mail";

// What the dialog asks of the window that opened it.
class ImportDialogHost {
 public:
  // The forums mail can go to (1 to 14), as they are now.
  virtual std::vector<ImportForum> ImportForums() = 0;
  // The name the first message of SOURCES proposes for a fresh forum, in UTF-8 ("" when none).
  virtual std::string ProposedForumName(const std::vector<std::string>& sources) = 0;

 protected:
  ~ImportDialogHost() = default;
};

// What the user confirmed.
struct ImportRequest {
  std::vector<std::string> sources;
  int forum = 0;
  std::string name;  // as typed, in UTF-8; "" leaves the choice to the importer
};

// Runs the dialog modally over OWNER starting with SOURCES (none: the user adds files or a
// folder). True, with the choice in CHOSEN, when the user confirmed an import.
bool ShowImportDialog(HWND owner, const std::vector<std::string>& sources, ImportDialogHost& host,
                      ImportRequest* chosen);

}  // namespace sorvane
