// Running a query over the archive from the main window: the options, the query history, the
// list and labels reset, the search (subject and author under a wait cursor, whole messages in
// the progress dialog), and the results shown by the topic model.
#pragma once

#include <windows.h>

#include <string>

namespace sorvane {

class MainWindow;

// Runs the query of the query box with the options of the three option boxes and lists the
// matches. Does nothing while the main window is disabled (a search is already running).
void RunSearch(MainWindow& app);

// The query box's text in Windows-1252 (a character it lacks becomes "?"), as hosts of the
// search that know only that code page give it. The program gives the search, the viewer's
// highlight and its find the box's text in UTF-8, and each looks for it in the encoding of
// the text it reads.
std::string SearchQueryText(const MainWindow& app);

// Has the background indexer look at every forum's trigram index once the window is up, and
// build those that are missing, stale or of an older format, so that the first search finds
// them in place rather than scanning and asking for them then (a current index costs only its
// opening); and read the forums' index lines ahead into the search cache, within its room.
// Nothing when the program searches without indexes.
void PrepareSearchIndexes(MainWindow& app);

// Puts TEXT at the top of the drop-down list of combo box ID of DIALOG: an equal entry moves
// up instead of appearing twice, and the list keeps at most 20 entries. Wide, so that a query
// of any script comes back from the list as it was typed.
void AddToHistory(HWND dialog, int id, const std::wstring& text);

}  // namespace sorvane
