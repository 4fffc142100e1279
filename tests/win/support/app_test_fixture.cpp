// Starts and closes the program's main window in a scratch program folder.
#include "app_test_fixture.h"

#include "app/app_state.h"
#include "ui/dialog_geometry.h"
#include "app/main_window.h"

namespace sorvane::testing {

void MainWindowTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::make_unique<ScratchFolder>(std::string(info->test_suite_name()) + "-" +
                                            info->name());
  // The program runs in its own folder; the Favorites commands rely on it.
  GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
  SetCurrentDirectoryA(folder_->Path().c_str());
  ResetAppState();
}

void MainWindowTest::TearDown() {
  if (main_ && IsWindow(main_)) DestroyWindow(main_);
  DrainMessages();
  ResetAppState();
  SetCurrentDirectoryA(savedDirectory_);
  folder_.reset();
}

void MainWindowTest::WriteForum(int forum, const std::vector<std::string>& messages) const {
  std::string index, data;
  for (size_t i = 0; i < messages.size(); ++i) {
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
  ShowMainWindow(main_);
  DrainMessages();
  return main_;
}

HWND MainWindowTest::Start() {
  main_ = CreateMainWindow(GetModuleHandleA(nullptr), folder_->Path());
  DrainMessages();
  return main_;
}

void MainWindowTest::Close() {
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  DrainMessages();
}

std::string MainWindowTest::IniValue(const char* section, const char* key) const {
  char buffer[300] = {};
  DWORD n = GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer,
                                     folder_->File("Sorvane.ini").c_str());
  return std::string(buffer, n);
}

MainWindowTest::DuBox MainWindowTest::ChildBoxDu(int id) const {
  RECT px = ChildRect(GetDlgItem(main_, id));
  return DuBox{PixelsToDialogUnitsX(main_, px.left), PixelsToDialogUnitsY(main_, px.top),
               PixelsToDialogUnitsX(main_, px.right - px.left),
               PixelsToDialogUnitsY(main_, px.bottom - px.top)};
}

}  // namespace sorvane::testing
