// Starts and closes the program's main window in a scratch program folder.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "win_test_support.h"

namespace sorvane::testing {

class MainWindowTest : public ::testing::Test {
 public:
  // The object of the main window the running test started last.
  static MainWindow* Current() { return current_; }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program with the folder as its program folder; the settings file, when the
  // test wrote one, is read from there.
  HWND Start();
  // Start, then shows the window in the foreground as the program does before its loop.
  HWND StartShown();
  // Closes the window the way Escape does; the settings are written. The object stays until
  // the next Start or the end of the test, so that tests can look at what it held.
  void Close();

  std::string Ini() const { return folder_->Read("Sorvane.ini"); }
  std::string IniValue(const char* section, const char* key) const;
  void WriteIni(const std::string& text) const { folder_->Write("Sorvane.ini", text); }

  // FORUMn.IDX and FORUMn.DAT holding MESSAGES, in order, with subjects "Subject 0" ...
  void WriteForum(int forum, const std::vector<std::string>& messages) const;

  std::unique_ptr<ScratchFolder> folder_;
  char savedDirectory_[MAX_PATH] = {};
  std::unique_ptr<MainWindow> app_;
  HWND main_ = nullptr;

 private:
  static MainWindow* current_;
};

// The object of the main window the running test started, for the test and its helpers.
inline MainWindow& app() { return *MainWindowTest::Current(); }

}  // namespace sorvane::testing
