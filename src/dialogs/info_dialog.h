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

// Builds the dialog over OWNER, runs it modally and returns once it is closed. RTF is the
// document for a RichEdit control (its library loaded by the caller); when it is empty, or no
// RichEdit control can be made, the plain-text document shows instead.
void ShowInfoDialog(HWND owner, const std::string& rtf);

// Builds and shows the dialog over OWNER without running it (ShowInfoDialog's first half).
HWND CreateInfoDialog(HWND owner, const std::string& rtf);

// Asks QUESTION in a box owned by DIALOG's owner and, on Yes, opens ADDRESS with the system's
// browser; DIALOG (when not null) is disabled meanwhile. Only the program's own addresses are
// ever handed to the shell.
void OpenWebPage(HWND dialog, const char* address, const std::string& question);

// Loads RTF into RICHEDIT as RTF, from its start; returns 1.
int StreamRtfIn(HWND richEdit, const std::string& rtf);

}  // namespace sorvane
