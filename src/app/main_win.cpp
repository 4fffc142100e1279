// Process entry of Sorvane.exe.
#include <windows.h>

#include "app/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::unique_ptr<sorvane::MainWindow> app = sorvane::CreateMainWindow(instance);
  if (app) sorvane::RunMainWindow(*app);
  return 0;
}
