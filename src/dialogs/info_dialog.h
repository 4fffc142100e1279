// The "Information" dialog: the program's banner and credits, its document (RTF in RichEdit,
// or plain text), and buttons that open the program's own web pages.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

constexpr int IDC_INFO_BANNER = 1725;
constexpr int IDC_INFO_CREDITS = 1726;
constexpr int IDC_INFO_PUBLISHER_LINK = 1727;
constexpr int IDC_INFO_MAINTAINER_LINK = 1728;
constexpr int IDC_INFO_DONATE = 1729;
constexpr int IDC_INFO_TEXT = 1734;

// The open dialog (null when none) and its link font.
extern HWND InfoDialog;
extern HFONT LinkFont;

// Builds the dialog over OWNER, runs it modally and returns once it is closed.
void ShowInfoDialog(HWND owner);

// Builds and shows the dialog over OWNER without running it (ShowInfoDialog's first half).
HWND CreateInfoDialog(HWND owner);

INT_PTR CALLBACK InfoDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks QUESTION and, on Yes, opens ADDRESS with the system's browser; the dialog is disabled
// meanwhile. Only the program's fixed addresses are handed to it.
void OpenWebPage(const char* address, const std::string& question);

// Loads RtfInfoText into RICHEDIT as RTF; returns 1.
int StreamRtfIn(HWND richEdit);

// The EM_STREAMIN callback: the next piece of RtfInfoText; returns 0.
DWORD CALLBACK RtfStreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG requested,
                                 LONG* delivered);

}  // namespace sorvane
