// Starts and closes the program's main window in a scratch program folder.
#include "app_test_fixture.h"

#include "app/app_state.h"
#include "app/dialog_geometry.h"
#include "app/main_window.h"

namespace sorvane::testing {

void MainWindowTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::make_unique<ScratchFolder>(std::string(info->test_suite_name()) + "-" +
                                            info->name());
  ResetAppState();
}

void MainWindowTest::TearDown() {
  if (main_ && IsWindow(main_)) DestroyWindow(main_);
  DrainMessages();
  ResetAppState();
  folder_.reset();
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
