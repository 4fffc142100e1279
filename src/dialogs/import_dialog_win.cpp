// The "Import mail" dialog: built in memory like the program's other dialogs; the sources come
// from a drop, the open dialog or a folder picker; the forum list, the name and the line saying
// what will happen follow each other as the user chooses. Forum names are UTF-8 here, and the
// controls that show them are Unicode windows, so that a name in any script shows whole.
#include "dialogs/import_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>

#include "controls/rrbutton/rrbutton.h"
#include "dialogs/modal_dialog.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_template.h"
#include "ui/gdi.h"
#include "ui/wide_text.h"
#include "ui/window_guard.h"
#include "ui/window_state.h"

namespace sorvane {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct ImportDialogSetup {
  HWND owner;
  const std::vector<std::string>* sources;
  ImportDialogHost* host;
  ImportRequest* chosen;
  bool confirmed = false;
};

// The open dialog's own record, from WM_INITDIALOG to WM_NCDESTROY.
struct ImportDialogState {
  ImportDialogSetup* setup = nullptr;
  std::vector<std::string> sources;
  std::vector<ImportForum> forums;  // in the order of the forum list
  std::string proposedName;         // from the first message of the sources
  bool forumChosen = false;         // the user chose the forum: it stays
  bool nameTyped = false;           // the user changed the name: it stays
  bool settingName = false;         // the dialog itself is writing the name
  // What the forum list, the name and the preview are drawn in when the dialog's font is a
  // raster one, which has the glyphs of one code page only.
  Font unicodeFont;
};

ImportDialogState* StateOf(HWND dialog) {
  return WindowStateOf<ImportDialogState>(dialog, DWLP_USER);
}

HINSTANCE ProgramModule() { return GetModuleHandleA(nullptr); }

const ImportForum* ChosenForum(HWND dialog, const ImportDialogState& s) {
  const LRESULT index = SendDlgItemMessageA(dialog, IDC_IMPORT_FORUM, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= s.forums.size()) return nullptr;
  return &s.forums[static_cast<size_t>(index)];
}

void ShowPreview(HWND dialog, const ImportDialogState& s) {
  std::string text;
  if (s.sources.empty()) {
    text = "Add the mail to import: mbox or message files, or a folder.";
  } else if (const ImportForum* f = ChosenForum(dialog, s)) {
    text = ImportPreview(*f, WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_NAME)));
  } else {
    text = "Choose the forum the mail goes to.";
  }
  SetDlgItemTextW(dialog, IDC_IMPORT_PREVIEW, WideFromUtf8(text).c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), !s.sources.empty() && ChosenForum(dialog, s));
}

// The name field follows the forum chosen until the user types a name of their own.
void ProposeName(HWND dialog, ImportDialogState& s) {
  const ImportForum* f = ChosenForum(dialog, s);
  if (!s.nameTyped && f) {
    s.settingName = true;
    SetDlgItemTextW(dialog, IDC_IMPORT_NAME, WideFromUtf8(ImportNameFor(*f, s.proposedName)).c_str());
    s.settingName = false;
  }
  ShowPreview(dialog, s);
}

// The forum that already holds the list, when there is one, else the first empty one.
void ChooseDefaultForum(HWND dialog, const ImportDialogState& s) {
  const int index = DefaultImportForum(s.forums, s.proposedName);
  SendDlgItemMessageA(dialog, IDC_IMPORT_FORUM, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The source list scrolls sideways as far as its longest path reaches.
void FitSourceListExtent(HWND list) {
  HDC dc = GetDC(list);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, i, 0);
    if (length <= 0) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    SIZE size = {};
    if (GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(length), &size))
      widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 4), 0);
}

void AddSources(HWND dialog, ImportDialogState& s, const std::vector<std::string>& more) {
  const bool first = s.sources.empty();
  HWND list = GetDlgItem(dialog, IDC_IMPORT_SOURCES);
  for (const std::string& source : more) {
    if (source.empty() || std::find(s.sources.begin(), s.sources.end(), source) != s.sources.end())
      continue;
    s.sources.push_back(source);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(source.c_str()));
  }
  FitSourceListExtent(list);
  if (first && !s.sources.empty()) {
    s.proposedName = s.setup->host->ProposedForumName(s.sources);
    if (!s.forumChosen) ChooseDefaultForum(dialog, s);
  }
  ProposeName(dialog, s);
}

// The files chosen in the standard open dialog, several at once.
std::vector<std::string> PickFiles(HWND owner) {
  std::vector<char> buffer(size_t{64} << 10, '\0');
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // Mail clients' mbox files often have no extension at all.
  ofn.lpstrFilter =
      "All files (*.*)\0*.*\0"
      "Mail files (*.mbox, *.mbx, *.gz, *.txt, *.eml)\0*.mbox;*.mbx;*.gz;*.txt;*.eml\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrTitle = "Import mail: mbox files, gzip-compressed mbox files, message files";
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
              OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&ofn)) return {};
  // One file: its full path. Several: the folder, then the names, each ended by a NUL.
  std::vector<std::string> parts;
  for (const char* p = buffer.data(); *p; p += parts.back().size() + 1) parts.emplace_back(p);
  if (parts.size() <= 1) return parts;
  std::string folder = parts[0];
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::vector<std::string> files;
  for (size_t i = 1; i < parts.size(); ++i) files.push_back(folder + parts[i]);
  return files;
}

// The folder chosen in the shell's folder picker; "" when none was.
std::string PickFolder(HWND owner) {
  const HRESULT com = CoInitialize(nullptr);
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.lpszTitle = "Import mail: a Maildir, or a folder of message files";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  std::string folder;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path)) folder = path;
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return folder;
}

void Confirm(HWND dialog, ImportDialogState& s) {
  const ImportForum* f = ChosenForum(dialog, s);
  if (s.sources.empty() || !f) return;
  if (f->importing) {
    MessageBoxA(dialog, ForumBeingImportedText(f->forum).c_str(), kImportDialogTitle,
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ImportRequest& chosen = *s.setup->chosen;
  chosen.sources = s.sources;
  chosen.forum = f->forum;
  chosen.name = WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_NAME));
  s.setup->confirmed = true;
  EndModalDialog(dialog);
}

void Build(HWND dialog, ImportDialogState& s) {
  CreateDialogControl(dialog, -1, "STATIC", "&Mail to import:", 5, 4, 120, 9, kChild | SS_LEFT, 0);
  CreateDialogControl(dialog, IDC_IMPORT_SOURCES, "LISTBOX", "", 5, 14, 250, 42,
                      kChild | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL |
                          WS_TABSTOP,
                      WS_EX_CLIENTEDGE);
  MakeRRButton(dialog, IDC_IMPORT_FILES, "&Files...", 5, 59, 50, 15, kChild | WS_TABSTOP, 0,
               nullptr, nullptr, TRUE);
  MakeRRButton(dialog, IDC_IMPORT_FOLDER, "F&older...", 58, 59, 50, 15, kChild | WS_TABSTOP, 0,
               nullptr, nullptr, TRUE);
  CreateDialogControl(dialog, -1, "STATIC", "Into fo&rum:", 5, 82, 42, 9, kChild | SS_LEFT, 0);
  HWND forums = CreateWideDialogControl(dialog, IDC_IMPORT_FORUM, L"COMBOBOX", L"", 48, 80, 207,
                                        150, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0);
  for (const ImportForum& f : s.forums) {
    SendMessageW(forums, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(WideFromUtf8(ImportForumItem(f)).c_str()));
  }
  CreateDialogControl(dialog, -1, "STATIC", "&Name:", 5, 99, 42, 9, kChild | SS_LEFT, 0);
  HWND name = CreateWideDialogControl(dialog, IDC_IMPORT_NAME, L"EDIT", L"", 48, 97, 207, 12,
                                      kChild | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
  SendMessageA(name, EM_LIMITTEXT, 200, 0);
  HWND preview = CreateWideDialogControl(dialog, IDC_IMPORT_PREVIEW, L"STATIC", L"", 5, 114, 250,
                                         9, kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0);
  s.unicodeFont.Reset(
      CreateUnicodeTwinFont(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0))));
  if (s.unicodeFont) {
    for (HWND control : {forums, name, preview})
      if (control)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.unicodeFont.Get()), FALSE);
  }
  MakeRRButton(dialog, IDOK, "&Import", 150, 128, 50, 15, kChild | WS_TABSTOP, 0, "OKD2S",
               "OKD1S", TRUE);
  MakeRRButton(dialog, IDCANCEL, "&Cancel", 205, 128, 50, 15, kChild | WS_TABSTOP, 0, "EXITD2S",
               "EXITD1S", TRUE);
}

INT_PTR OnInitDialog(HWND dialog, ImportDialogSetup& setup) {
  auto owned = std::make_unique<ImportDialogState>();
  owned->setup = &setup;
  owned->forums = setup.host->ImportForums();
  ImportDialogState& s = *AttachWindowState(dialog, std::move(owned), DWLP_USER);
  if (setup.owner) CenterDialogOn(setup.owner, dialog, 0);
  Build(dialog, s);
  ChooseDefaultForum(dialog, s);
  AddSources(dialog, s, *setup.sources);
  HWND first = GetDlgItem(dialog, s.sources.empty() ? IDC_IMPORT_FILES : IDOK);
  if (!first) return TRUE;
  SetFocus(first);
  return FALSE;  // the focus is set
}

INT_PTR OnCommand(HWND dialog, ImportDialogState& s, int id, int code) {
  switch (id) {
    case IDC_IMPORT_FILES:
      if (code != BN_CLICKED) return FALSE;
      AddSources(dialog, s, PickFiles(dialog));
      return TRUE;
    case IDC_IMPORT_FOLDER:
      if (code != BN_CLICKED) return FALSE;
      AddSources(dialog, s, {PickFolder(dialog)});
      return TRUE;
    case IDC_IMPORT_FORUM:
      if (code != CBN_SELCHANGE) return FALSE;
      s.forumChosen = true;
      ProposeName(dialog, s);
      return TRUE;
    case IDC_IMPORT_NAME:
      if (code != EN_CHANGE) return FALSE;
      if (!s.settingName) s.nameTyped = true;
      ShowPreview(dialog, s);
      return TRUE;
    case IDOK:
      if (code != BN_CLICKED) return FALSE;
      Confirm(dialog, s);
      return TRUE;
    case IDCANCEL:
      if (code != BN_CLICKED) return FALSE;
      EndModalDialog(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR Dispatch(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog(dialog, *reinterpret_cast<ImportDialogSetup*>(lParam));
  ImportDialogState* s = StateOf(dialog);
  if (!s) return FALSE;
  switch (msg) {
    case WM_COMMAND:
      return OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
    case WM_NCDESTROY:
      DetachWindowState<ImportDialogState>(dialog, DWLP_USER);
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK ImportDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall<INT_PTR>("import dialog", FALSE,
                              [&] { return Dispatch(dialog, msg, wParam, lParam); });
}

}  // namespace

bool ShowImportDialog(HWND owner, const std::vector<std::string>& sources, ImportDialogHost& host,
                      ImportRequest* chosen) {
  DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME |
                            DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE,
                        0, 0, 0, 260, 148, kImportDialogTitle, 8, "MS Sans Serif");
  ImportDialogSetup setup{owner, &sources, &host, chosen};
  HWND dialog = CreateDialogIndirectParamA(ProgramModule(), layout.Get(), owner, ImportDialogProc,
                                           reinterpret_cast<LPARAM>(&setup));
  RunModalOver(owner, dialog);
  return setup.confirmed;
}

}  // namespace sorvane
