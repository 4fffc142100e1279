// The progress dialog of a whole-message search: it runs the search, names the forum being
// searched, shows the data size, a progress bar and the count found, and asks before
// cancelling. It is made and shown only when the search takes longer than a moment.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "search/search_host.h"
#include "search/search_run.h"

namespace sorvane {

constexpr int IDC_PROGRESS_BAR = 3124;
constexpr int IDC_PROGRESS_STATUS = 3134;
constexpr int IDC_PROGRESS_FOUND = 3135;

// Runs REQUEST, keeping the windows alive, until the search has ended or was cancelled; the
// dialog, modal over OWNER (which the caller has disabled), is made and shown once the search
// has taken a moment, or made at once (hidden until then) with MAKEATONCE. Rows and counts go
// on to RESULTS as well. With ANNOUNCETOTAL the title shows the size of the data in scope.
// FORUMNAMES (by forum number, wide: each in its forum's encoding) name the forum being searched.
SearchOutcome ShowSearchProgress(HWND owner, const SearchRequest& request, SearchHost& results,
                                 bool announceTotal, const std::array<std::wstring, 16>& forumNames,
                                 bool makeAtOnce = false);

INT_PTR CALLBACK SearchProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The program's progress dialog, as searches and imports show it, made hidden over OWNER: a
// status line, the 3D progress bar, a count line and Cancel, handled by PROC with PARAM (which
// makes the bar with MakeProgressBar on WM_INITDIALOG).
HWND CreateProgressDialog(HWND owner, const char* title, const char* status, const char* count,
                          DLGPROC proc, LPARAM param);

// The dialog's 3D progress bar, gold on black with its percentage, ranging over 100 steps.
void MakeProgressBar(HWND dialog);

}  // namespace sorvane
