// The editor control "EDM32EDIT": its class name, messages, notification, creation and the
// functions hosts call on a control directly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/exported.h"

namespace sorvane {

constexpr char kEdm32editClassName[] = "EDM32EDIT";

// Messages the host sends (WM_USER + n).
constexpr UINT EDM_LOADFILE = WM_USER + 100;
constexpr UINT EDM_GETSYNTAX = WM_USER + 107;
constexpr UINT EDM_USERDATA = WM_USER + 108;
constexpr UINT EDM_SETSYNTAX = WM_USER + 109;
constexpr UINT EDM_UNDO = WM_USER + 120;
constexpr UINT EDM_REDO = WM_USER + 121;
constexpr UINT EDM_GETUNDOCOUNT = WM_USER + 122;
constexpr UINT EDM_GETREDOCOUNT = WM_USER + 123;
constexpr UINT EDM_EMPTYUNDO = WM_USER + 124;
constexpr UINT EDM_COPY = WM_USER + 131;
constexpr UINT EDM_PASTE = WM_USER + 132;
constexpr UINT EDM_CLEAR = WM_USER + 133;
constexpr UINT EDM_GETTEXT = WM_USER + 140;
constexpr UINT EDM_GETTEXTLENGTH = WM_USER + 141;
constexpr UINT EDM_GETLINELENGTH = WM_USER + 142;
constexpr UINT EDM_SETSEL = WM_USER + 150;
constexpr UINT EDM_SELECTLINE = WM_USER + 151;
constexpr UINT EDM_DESELECT = WM_USER + 152;
constexpr UINT EDM_REPLACESEL = WM_USER + 153;
constexpr UINT EDM_REFRESH = WM_USER + 160;
constexpr UINT EDM_SETMODIFY = WM_USER + 161;
constexpr UINT EDM_GETMODIFY = WM_USER + 162;
constexpr UINT EDM_TOGGLEBOOKMARK = WM_USER + 170;
constexpr UINT EDM_CLEARBOOKMARKS = WM_USER + 171;
constexpr UINT EDM_SETBOOKMARKCOLOR = WM_USER + 172;
constexpr UINT EDM_NEXTBOOKMARK = WM_USER + 173;
constexpr UINT EDM_PREVBOOKMARK = WM_USER + 174;
constexpr UINT EDM_GETBOOKMARKCOUNT = WM_USER + 175;
constexpr UINT EDM_ISBOOKMARK = WM_USER + 176;
constexpr UINT EDM_SETQUOTEMODE = WM_USER + 180;
constexpr UINT EDM_SETGRIDCOLOR = WM_USER + 182;
constexpr UINT EDM_SETASMCOLOR = WM_USER + 183;
constexpr UINT EDM_SETKEYWORDCOLOR = WM_USER + 184;
constexpr UINT EDM_SETCOMMENTCOLOR = WM_USER + 185;
constexpr UINT EDM_SETSTRINGCOLOR = WM_USER + 186;
constexpr UINT EDM_SETMETACOLOR = WM_USER + 187;
constexpr UINT EDM_SETBACKCOLOR = WM_USER + 190;
constexpr UINT EDM_SETTEXTCOLOR = WM_USER + 191;
constexpr UINT EDM_SETTEXTBACKCOLOR = WM_USER + 192;
constexpr UINT EDM_SETHIGHLIGHTCOLOR = WM_USER + 193;
constexpr UINT EDM_SETGRIDLINES = WM_USER + 202;
constexpr UINT EDM_TOGGLEOVERWRITE = WM_USER + 203;
constexpr UINT EDM_SETSHORTCUTS = WM_USER + 204;
constexpr UINT EDM_SETKEYWORDCASE = WM_USER + 206;
constexpr UINT EDM_SETSHOWMARKS = WM_USER + 210;
constexpr UINT EDM_SETCOLORING = WM_USER + 212;
constexpr UINT EDM_SETWORDWRAP = WM_USER + 214;
constexpr UINT EDM_SETLINETIP = WM_USER + 216;
constexpr UINT EDM_SETAUTOINDENT = WM_USER + 218;
constexpr UINT EDM_SETCONFINECARET = WM_USER + 219;
constexpr UINT EDM_SETWORDDRAG = WM_USER + 220;
constexpr UINT EDM_SETDRAGDROP = WM_USER + 221;
constexpr UINT EDM_GETQUOTEMODE = WM_USER + 230;
constexpr UINT EDM_GETGRIDCOLOR = WM_USER + 232;
constexpr UINT EDM_GETASMCOLOR = WM_USER + 233;
constexpr UINT EDM_GETKEYWORDCOLOR = WM_USER + 234;
constexpr UINT EDM_GETCOMMENTCOLOR = WM_USER + 235;
constexpr UINT EDM_GETSTRINGCOLOR = WM_USER + 236;
constexpr UINT EDM_GETMETACOLOR = WM_USER + 237;
constexpr UINT EDM_GETBACKCOLOR = WM_USER + 240;
constexpr UINT EDM_GETTEXTCOLOR = WM_USER + 241;
constexpr UINT EDM_GETTEXTBACKCOLOR = WM_USER + 242;
constexpr UINT EDM_GETHIGHLIGHTCOLOR = WM_USER + 243;
constexpr UINT EDM_GETGRIDLINES = WM_USER + 250;
constexpr UINT EDM_GETOVERWRITE = WM_USER + 252;
constexpr UINT EDM_GETKEYWORDCASE = WM_USER + 256;
constexpr UINT EDM_GETSHOWMARKS = WM_USER + 260;
constexpr UINT EDM_GETCOLORING = WM_USER + 262;
constexpr UINT EDM_GETWORDWRAP = WM_USER + 264;
constexpr UINT EDM_GETCONFINECARET = WM_USER + 269;
constexpr UINT EDM_GETWORDDRAG = WM_USER + 270;
constexpr UINT EDM_GETDRAGDROP = WM_USER + 271;
constexpr UINT EDM_UPPERCASE = WM_USER + 300;
constexpr UINT EDM_CAPITALIZE = WM_USER + 301;
constexpr UINT EDM_LOWERCASE = WM_USER + 302;
constexpr UINT EDM_TOGGLECASE = WM_USER + 303;
constexpr UINT EDM_OEMTOANSI = WM_USER + 305;
constexpr UINT EDM_ANSITOOEM = WM_USER + 306;
constexpr UINT EDM_SORTLINES = WM_USER + 310;
constexpr UINT EDM_BLOCKCOMMAND = WM_USER + 312;
constexpr UINT EDM_ISKEYWORD = WM_USER + 314;
constexpr UINT EDM_SETREADONLY = WM_USER + 320;
constexpr UINT EDM_GETREADONLY = WM_USER + 321;
constexpr UINT EDM_GETCARETPOS = WM_USER + 400;
constexpr UINT EDM_GETCARETCOL = WM_USER + 401;
constexpr UINT EDM_GETCARETLINE = WM_USER + 402;
constexpr UINT EDM_SETCARETPOS = WM_USER + 404;
constexpr UINT EDM_SETCARETCOL = WM_USER + 405;
constexpr UINT EDM_SETCARETLINE = WM_USER + 406;
constexpr UINT EDM_GETSELSTART = WM_USER + 410;
constexpr UINT EDM_GETSELEND = WM_USER + 411;
constexpr UINT EDM_GETSELSTARTCOL = WM_USER + 412;
constexpr UINT EDM_GETSELSTARTLINE = WM_USER + 413;
constexpr UINT EDM_GETSELENDCOL = WM_USER + 414;
constexpr UINT EDM_GETSELENDLINE = WM_USER + 415;
constexpr UINT EDM_GETSELLENGTH = WM_USER + 416;
constexpr UINT EDM_SETSELSTART = WM_USER + 420;
constexpr UINT EDM_SETSELEND = WM_USER + 421;
constexpr UINT EDM_SETSELSTARTCOL = WM_USER + 422;
constexpr UINT EDM_SETSELSTARTLINE = WM_USER + 423;
constexpr UINT EDM_SETSELENDCOL = WM_USER + 424;
constexpr UINT EDM_SETSELENDLINE = WM_USER + 425;
constexpr UINT EDM_GETTOPLINE = WM_USER + 450;
constexpr UINT EDM_GETVISIBLECOLS = WM_USER + 451;
constexpr UINT EDM_GETVISIBLELINES = WM_USER + 452;
constexpr UINT EDM_GETLINECOUNT = WM_USER + 453;
constexpr UINT EDM_COUNTWORDS = WM_USER + 454;
constexpr UINT EDM_GETHSCROLL = WM_USER + 456;
constexpr UINT EDM_GETHSCROLLMAX = WM_USER + 457;
constexpr UINT EDM_GETLINEHEIGHT = WM_USER + 460;
constexpr UINT EDM_GETCHARWIDTH = WM_USER + 461;
constexpr UINT EDM_SETTOPLINE = WM_USER + 480;
constexpr UINT EDM_SETHSCROLL = WM_USER + 482;
constexpr UINT EDM_GOTOLINE = WM_USER + 483;
constexpr UINT EDM_SETTABSIZE = WM_USER + 484;
constexpr UINT EDM_GETTABSIZE = WM_USER + 485;
constexpr UINT EDM_GETMARGIN = WM_USER + 487;
constexpr UINT EDM_SETMARGIN = WM_USER + 488;
constexpr UINT EDM_GETAUTOINDENT = WM_USER + 489;
constexpr UINT EDM_GETCAPSLOCK = WM_USER + 500;
constexpr UINT EDM_GETNUMLOCK = WM_USER + 501;
constexpr UINT EDM_GETSCROLLLOCK = WM_USER + 502;
constexpr UINT EDM_ENSUREVISIBLE = WM_USER + 520;
constexpr UINT EDM_MOVECARET = WM_USER + 530;

// Highlighted hits: a list of words whose places in the text are painted in the highlight
// colour (EDM_SETHIGHLIGHTCOLOR, RGB(255, 210, 0) at first: black text on it, and a bar of it
// under hits inside the selection). They are matched as the program's search matches: case
// folded over the Windows-1252 letters, inside longer words too, in one of three modes:
// EDMHL_ALLWORDS (every place of every word, but none unless each word stands somewhere in
// the text), EDMHL_ANYWORD (every place of every word) or EDMHL_EXACT (the places of the
// first word, which may hold blanks: a phrase). Places of different words that overlap make
// one hit. The hits are a paint layer: setting or clearing them changes no text, no selection
// and no undo step, and does not scroll; any change of the text (a new text, typing, undo)
// clears them, and their range with them.
//
// EDM_SETHIGHLIGHT: wParam the mode (another value counts as EDMHL_ALLWORDS); lParam the
//   words, zero-terminated one after the other and ended by an empty one ("bloat\0cake\0\0"),
//   each as the control's own bytes; null or no word clears the highlight. Result: the number
//   of hits.
// EDM_CLEARHIGHLIGHT: no hits, no words, the whole text as the range.
// EDM_SETHIGHLIGHTRANGE: wParam the first offset, lParam the end offset (exclusive; negative:
//   the end of the text): hits only inside, for words set before or after. Result: the number
//   of hits, -1 while no words are set.
// EDM_GETHIGHLIGHTCOUNT: the number of hits, -1 while no words are set.
// EDM_GETHIGHLIGHTHIT: wParam a hit's 0-based index in the order of the text; lParam null or
//   the address of a LONG that receives its length. Result: its offset, -1 for no such hit.
// Offsets are absolute, counting 2 bytes per line break (as EDM_SETSEL's).
constexpr UINT EDM_SETHIGHLIGHT = WM_USER + 540;
constexpr UINT EDM_CLEARHIGHLIGHT = WM_USER + 541;
constexpr UINT EDM_SETHIGHLIGHTRANGE = WM_USER + 542;
constexpr UINT EDM_GETHIGHLIGHTCOUNT = WM_USER + 543;
constexpr UINT EDM_GETHIGHLIGHTHIT = WM_USER + 544;

// UTF-8 mode. Off (the default) the control's text is 8-bit ANSI bytes, one byte a character
// and a screen cell, as it always was. On, every text the host gives and gets through the
// messages and functions (EDM_LOADFILE's file, edmTxtSet, EDM_GETTEXT, EDM_REPLACESEL,
// edmTxtGetLine, find and highlight words) is UTF-8; columns and offsets still count bytes,
// but the caret, the selection, word moves, deletion, typing, find, undo and drag and drop
// step by whole characters: a combining mark (or another zero-width character) travels with
// the character before it, and an ill-formed byte sequence is one character, shown as U+FFFD.
// Words are runs of letters, marks and numbers of any script; find and highlight fold case
// by Unicode's simple case folding (accents are kept). Painting uses the wide-character text
// functions and counts cells as terminals do: East Asian wide characters (CJK, most emoji)
// take two columns, combining marks none, the rest one; each glyph is drawn clipped into its
// cells. The clipboard gets CF_UNICODETEXT and CF_TEXT (in the ANSI code page) and pastes
// CF_UNICODETEXT. The control's window becomes a Unicode window while the mode is on (unless
// a host has subclassed it), so typed characters outside the ANSI code page arrive whole.
// EDM_SETUTF8MODE: wParam TRUE or FALSE; the text is kept as it is. EDM_GETUTF8MODE: 1 or 0.
constexpr UINT EDM_SETUTF8MODE = WM_USER + 550;
constexpr UINT EDM_GETUTF8MODE = WM_USER + 551;

constexpr WPARAM EDMHL_ALLWORDS = 0;
constexpr WPARAM EDMHL_ANYWORD = 1;
constexpr WPARAM EDMHL_EXACT = 2;
constexpr COLORREF kEdmDefaultHighlightColor = RGB(255, 210, 0);

// Sent to the parent after caret, selection or view changes (wParam 0, lParam 1 or 0).
constexpr UINT EDMN_UPDATE = WM_USER + 600;

// Ids of the auto-scroll timers that run while a mouse selection is held above or below.
constexpr UINT_PTR kEdmTimerScrollUp = 22;
constexpr UINT_PTR kEdmTimerScrollDown = 23;

// Creates the font (point size at the screen's LOGPIXELSY), makes it the control's own and
// measures it. Returns the control's font; with no control or an empty face nothing changes.
HFONT edmSetFont(HWND edit, const char* face, int pointSize, int weight, BOOL italic,
                 BOOL underline);
// Replaces the whole text (NULs, tabs and line ends converted; wrapped when word wrap is on).
void edmTxtSet(HWND edit, const std::string& text);
// The next (or previous) occurrence of TEXT after the caret, selected with the caret at its
// end; "^P" stands for a line break. Returns its 1-based position in the text, or 0.
int32_t edmTxtFind(HWND edit, const std::string& text, BOOL backward, BOOL matchCase,
                   BOOL wholeWord, BOOL scrollToMatch);
// Replaces every occurrence in one undoable step and returns how many there were; with
// stopAfterCount set only counts.
int32_t edmTxtReplaceAll(HWND edit, const std::string& findText, const std::string& replaceText,
                         BOOL matchCase, BOOL wholeWord, const BOOL& stopAfterCount);
// The caption of the next undo step (FORUNDO) or redo step ("Undo Typing", ...); "" for a
// window that is no editor.
std::string edmUndoCaption(HWND edit, BOOL forUndo);
// Bookmarks the first line and every reply separator line of a text of more than one line.
void edmBookmarkReplyLines(HWND edit);
// The whole text with CR LF between lines, or only the selection.
std::string edmTxtGet(HWND edit, BOOL selectionOnly);
// CF_TEXT of the clipboard up to its NUL; empty when it cannot be opened or holds no text.
std::string edmClipboardGetText();
// false for an empty text (the clipboard is left alone) or when the clipboard cannot be opened.
bool edmClipboardSetText(const std::string& text);

// Draws the control as it stands (its back buffer) and copies the client area into TARGET at
// (0, 0). WM_PAINT draws through the same function.
void PaintEdm32edit(HWND edit, HDC target);

// Registers the "EDM32EDIT" class unless it exists for this module; returns its atom, 0 when
// it was there already or registration failed.
SORVANE_EXPORT ATOM WINAPI InitEDM32EDITClass();

// Creates an editor child with the default font "Fixedsys" 9 pt; with useDialogUnits non-zero
// the position and size are dialog units of the parent. Returns 0 on failure.
SORVANE_EXPORT HWND WINAPI CreateEdm32edit(HWND parent, int id, int x, int y, int width,
                                           int height, DWORD style, DWORD exStyle,
                                           BOOL useDialogUnits);

// The bytes of a 0-based line without its line end, zero-terminated; "" for a line outside
// the text or a window that is no editor. The text stays valid until the next call for the
// same control or its destruction.
SORVANE_EXPORT const char* WINAPI edmTxtGetLine(HWND edit, int line);

}  // namespace sorvane
