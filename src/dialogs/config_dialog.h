// The "Configure..." dialog: the viewer's grid lines, word wrap, font and size, the beep after
// a search and the tooltips.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

constexpr int IDC_CFG_EDITOR_GROUP = 811;
constexpr int IDC_CFG_GENERAL_GROUP = 813;
constexpr int IDC_CFG_WORDWRAP = 853;
constexpr int IDC_CFG_GRIDLINES = 854;
constexpr int IDC_CFG_FONT = 857;
constexpr int IDC_CFG_TOOLTIPS = 858;
constexpr int IDC_CFG_PING = 859;
constexpr int IDC_CFG_SIZE = 860;

// The dialog's own tooltip control while the dialog is open; null otherwise.
extern HWND ConfigToolTip;

// Builds the dialog over OWNER, runs it modally and returns once OK or Cancel closed it.
void ShowConfigDialog(HWND owner);

// Builds and shows the dialog over OWNER without running it (ShowConfigDialog's first half).
HWND CreateConfigDialog(HWND owner);

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Lists the screen's fixed-pitch faces and selects the settings' face (or the first).
void FillFixedFontList(HWND combo);
// Lists the sizes FACE offers and selects the settings' size (or the first).
void FillFontSizeList(const std::string& face, HWND combo);
// Adds SIZE as list text unless the list has it already.
void AddFontSize(HWND combo, int size);
// Paints one item of the font list in its own face.
void DrawFontItem(HWND combo, const DRAWITEMSTRUCT& item);

}  // namespace sorvane
