// The progress dialog of a whole-message search: it starts the scan once it is visible, shows
// the forum being searched, the data size, a progress bar and the count found, and can abort.
#pragma once

#include <windows.h>

namespace sorvane {

class MainWindow;

constexpr int IDC_PROGRESS_BAR = 3124;
constexpr int IDC_PROGRESS_STATUS = 3134;
constexpr int IDC_PROGRESS_FOUND = 3135;

// Posted to the dialog once it is shown; the scan runs while it is handled.
constexpr UINT kStartScanMessage = WM_USER + 1;

// Runs the dialog modally over the main window until the scan has ended or was aborted, then
// gives the focus to the topic list.
void ShowSearchProgress(MainWindow& app);

INT_PTR CALLBACK SearchProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sorvane
