// Starts and closes the program's main window in a scratch program folder.
#include "app_test_fixture.h"

#include "ui/dialog_geometry.h"

namespace sorvane::testing {

// Points at app_ of the running test: null before Start and after TearDown.
MainWindow* MainWindowTest::current_ = nullptr;

// The scratch folder is named suite-test, so each test gets its own. It is made under the working
// directory before that directory is switched to C:\.
void MainWindowTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::make_unique<ScratchFolder>(std::string(info->test_suite_name()) + "-" +
                                            info->name());
  // The program must not rely on the working directory: the tests run it from elsewhere.
  GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
  SetCurrentDirectoryA("C:\\");
}

// The window is destroyed and its messages drained while the object still lives, and only then is
// the object freed. The working directory is restored before the folder is removed.
void MainWindowTest::TearDown() {
  if (main_ && IsWindow(main_)) DestroyWindow(main_);
  DrainMessages();
  app_.reset();
  current_ = nullptr;
  SetCurrentDirectoryA(savedDirectory_);
  folder_.reset();
}

void MainWindowTest::WriteForum(int forum, const std::vector<std::string>& messages) const {
  std::string index, data;
  for (size_t i = 0; i < messages.size(); ++i) {
    // For example, message 0 holding "ab" gives "Subject 0\tAuthor 0\tMay 01, 2004 10:00
    // AM\t1\t1\t2". The day cycles through 1 .. 9.
    index += "Subject " + std::to_string(i) + "\tAuthor " + std::to_string(i) +
             "\tMay 0" + std::to_string(i % 9 + 1) + ", 2004 10:00 AM\t" + std::to_string(i + 1) +
             "\t" + std::to_string(data.size() + 1) + "\t" + std::to_string(messages[i].size()) +
             "\n";
    data += messages[i];
  }
  folder_->Write("FORUM" + std::to_string(forum) + ".IDX", index);
  folder_->Write("FORUM" + std::to_string(forum) + ".DAT", data);
}

HWND MainWindowTest::StartShown() {
  if (!Start()) return nullptr;
  // A program starts in the foreground; an earlier test's windows may have taken it.
  SetForegroundWindow(main_);
  ShowMainWindow(*app_);
  DrainMessages();
  return main_;
}

// An earlier window and its object are removed before the new one is made. current_ is set only
// once CreateMainWindow returns, and main_ is null when creation failed.
HWND MainWindowTest::Start() {
  if (main_ && IsWindow(main_)) DestroyWindow(main_);
  app_.reset();
  current_ = nullptr;
  app_ = CreateMainWindow(GetModuleHandleA(nullptr), folder_->Path());
  current_ = app_.get();
  main_ = app_ ? app_->Window : nullptr;
  DrainMessages();
  return main_;
}

void MainWindowTest::Close() {
  // IDCANCEL is the command that Escape sends.
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  DrainMessages();
}

// "<missing>" tells an absent key apart from an empty value. n is the number of characters copied.
std::string MainWindowTest::IniValue(const char* section, const char* key) const {
  char buffer[300] = {};
  DWORD n = GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer,
                                     folder_->File("Sorvane.ini").c_str());
  return std::string(buffer, n);
}

}  // namespace sorvane::testing
