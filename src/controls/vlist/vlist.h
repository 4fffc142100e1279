// The topic list control "TEMBAVLIST32": its messages, notifications and creation function.
//
// The host owns the rows, and hands them to the list in one of two ways:
//
// - VLM_SETDATA passes, in wParam, the address of element 0 of a contiguous array of
//   `const std::string` (the data() of a std::vector<std::string>) and, in lParam, the index of
//   its last element. Each string is one TAB-separated row in the ANSI code page: fields 1, 2
//   and 3 are the Topic, Name and Date cells, field 7 a number that the Forum column shows by
//   name. The control reads the strings only while painting and keeps no copy, so the host
//   sends VLM_SETDATA again whenever the array moves or its length changes.
// - VLM_SETROWSOURCE passes, in wParam, a `const VListRowSource*` (vlist_rows.h) whose rows are
//   already split into their cells and, in lParam, the index of its last row. The list asks the
//   source for the rows it paints, and nothing else; the host sends VLM_SETROWSOURCE again
//   whenever the number of rows changes, and the source must outlive its use by the list.
//   A row whose `utf8` is set holds UTF-8 texts: its cells, its Forum cell's name among them,
//   are drawn with the wide text functions (so every character shows, whatever the system's
//   ANSI code page), and a cell too narrow for its text is cut after a whole character before
//   its "...". Other rows, and every row of VLM_SETDATA, are ANSI text drawn as they always were.
//
// Either message replaces what the other gave. The Forum column shows a row's forum number by
// name. VLM_SETFORUMNAMES passes,
// in wParam, the address of an array of `const char*` indexed by that number (null entries
// stand for no name) and, in lParam, the array's length. The control copies the names, so
// the array may go once the message returns; the new names show from the next paint. A
// number without a name (none given, outside the array, or not a number) leaves the cell
// empty. wParam 0 or lParam <= 0 removes every name.
//
// VLM_REFRESH repaints the rows and sets the scroll bar for them. With wParam
// VLR_KEEPSCROLLBAR the bar is left as it stands until the next refresh without it: a host
// that shows rows in bursts while its window is disabled (a search) has the bar set, and
// drawn, once at the end instead of at every burst.
#pragma once

#include <windows.h>

namespace sorvane {

constexpr char kVListClassName[] = "TEMBAVLIST32";

// Messages the host sends.
constexpr UINT VLM_SETDATA = WM_USER + 1;
constexpr UINT VLM_REFRESH = WM_USER + 2;
constexpr UINT VLM_GETCURSEL = WM_USER + 3;
constexpr UINT VLM_SETCURSEL = WM_USER + 4;
constexpr UINT VLM_GETTOPINDEX = WM_USER + 5;
constexpr UINT VLM_SETTOPINDEX = WM_USER + 6;
constexpr UINT VLM_RESETBUFFER = WM_USER + 7;
constexpr UINT VLM_SETFORUMNAMES = WM_USER + 8;
constexpr UINT VLM_SETROWSOURCE = WM_USER + 9;
// wParam a row: the view scrolls the least that shows it whole (not at all when it shows it
// already); lParam non-zero repaints at once. Returns the first visible row.
constexpr UINT VLM_ENSUREVISIBLE = WM_USER + 10;
// lParam the address of a VListColumns (vlist_cells.h) that receives the left and right pixel
// edges of the four columns as the rows are painted now: the Date column as wide as its widest
// text in the list's font, the others sharing the rest. Returns 1; 0 for a null address.
// A host that shows column headers of its own lays them out by these edges.
constexpr UINT VLM_GETCOLUMNS = WM_USER + 11;

// VLM_REFRESH's wParam.
constexpr WPARAM VLR_KEEPSCROLLBAR = 1;

// Notification codes in the high word of WM_COMMAND's wParam.
constexpr WORD VLN_SELCHANGE = 1;
constexpr WORD VLN_DBLCLK = 2;
constexpr WORD VLN_SETFOCUS = 4;
constexpr WORD VLN_KILLFOCUS = 5;
constexpr WORD VLN_RETURN = 0x414;
constexpr WORD VLN_SPACE = 0x415;
constexpr WORD VLN_DELETE = 0x416;
// A click on the marker of a group's first row in a tree (VListRow::fold); the row is then
// the selected one.
constexpr WORD VLN_FOLD = 0x417;

// Registers the class (a repeated registration fails harmlessly) and creates a visible list
// child. With useDialogUnits the position and size are dialog units of the parent dialog and
// the list gets a sunken edge; otherwise they are pixels. Returns 0 on failure.
HWND CreateVList32(HWND parent, int id, int x, int y, int width, int height,
                   BOOL useDialogUnits);

// Draws the whole list as it stands into its off-screen buffer and copies it to `target` at
// (0, 0). WM_PAINT uses it with the paint device context.
void PaintVList(HWND list, HDC target);

}  // namespace sorvane
