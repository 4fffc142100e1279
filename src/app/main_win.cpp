// Process entry of Sorvane.exe.
#include <windows.h>

#include "app/main_window.h"
#include "app/program_paths.h"

// Sorvane.exe [FOLDER]: the archive in FOLDER, with its settings and Favorites there too;
// without it, the archive beside the program.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  std::unique_ptr<sorvane::MainWindow> app =
      sorvane::CreateMainWindow(instance, sorvane::FolderArgument(commandLine ? commandLine : ""));
  if (app) sorvane::RunMainWindow(*app);
  return 0;
}
