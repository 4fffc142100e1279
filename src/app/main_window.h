// The main window: start-up, its window procedure, its controls and their layout.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

constexpr int kDefaultWidthDu = 396;
constexpr int kDefaultHeightDu = 260;

// Start-up up to the point where the window is ready to be shown: program folder (PROGRAMDIR,
// or the executable's folder when empty), RichEdit and its document, settings, the window and
// its controls. Returns null when start-up had to end.
HWND CreateMainWindow(HINSTANCE instance, const std::string& programDir = std::string());

// lParam of the WM_INITDIALOG that start-up sends once the controls exist; the one sent while
// the dialog is being created comes before any control and is ignored.
constexpr LPARAM kControlsReady = 1;

// Attaches the accelerators, finishes the set-up and shows the window in its saved state.
void ShowMainWindow(HWND mainWindow);

// ShowMainWindow, then runs the window modally until it is destroyed.
void RunMainWindow(HWND mainWindow);

// The show command start-up uses for a saved ShowState.
int InitialShowCommand(int showState);

INT_PTR CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Subclass procedures of the query box, the match-mode and field boxes (one procedure, each
// box keeping its own previous one) and the topic list.
LRESULT CALLBACK QueryComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OptionComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TopicListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

// Part of the main window built after the standard controls: buttons, list panel, status
// label, word-wrap box, viewer, tooltips and icon. False when the viewer could not be made.
bool BuildMainWindowControls();

// The set-up of the controls before the window is first shown: header fonts, the first
// refresh of the topic list, the viewer's font.
void SetUpMainWindowControls();

// Carries out a command of the main window; false when it is not one of its commands.
bool OnMainCommand(HWND window, int id, int code);

// Finds the query's words in the shown message (F3), wrapping around once with a beep.
void FindInViewer();

// Sizes the list panel and the viewer, and lays out the panel's header buttons and list.
void LayoutMainWindow();
void LayoutListPanel();

// Adds (or replaces) a tooltip for CONTROL; returns TTM_ADDTOOL's result.
LRESULT AddToolTip(HWND control, HWND tooltip, const char* text);

// The accelerator table of the main window.
HACCEL CreateMainAccelerators();

}  // namespace sorvane
