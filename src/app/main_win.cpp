// Process entry of Sorvane.exe.
#include <windows.h>

#include "app/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND mainWindow = sorvane::CreateMainWindow(instance);
  if (mainWindow) sorvane::RunMainWindow(mainWindow);
  return 0;
}
