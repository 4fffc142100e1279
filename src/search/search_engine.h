// Running a query over the archive: the subject and author search over the index files, the
// whole-message scan of the data files, and the query history.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "search/forum_scan.h"

namespace sorvane {

class MainWindow;

// Runs the query of the query box with the options of the three option boxes and lists the
// matches. Does nothing while the main window is disabled (a search is already running).
void RunSearch(MainWindow& app);

// Searches forum n and appends its matches to the topics; returns their number.
// PROGRESSDIALOG is the progress dialog of a whole-message search, or null; TOTALBYTES the size
// of all data the search scans (0 without a dialog).
int32_t SearchForum(MainWindow& app, HWND progressDialog, int forum, int64_t totalBytes);

// Matches the messages of one chunk (CHUNKTEXT holds the bytes read for PLAN), counts the
// progress and stores the matches; FORUMCOUNT grows by the matches found.
void SearchChunk(MainWindow& app, HWND progressDialog, int forum, const ChunkPlan& plan,
                 std::string& chunkText, int32_t step, int32_t& forumCount);

// Puts TEXT at the top of the drop-down list of combo box ID of DIALOG: an equal entry moves
// up instead of appearing twice, and the list keeps at most 20 entries.
void AddToHistory(HWND dialog, int id, const std::string& text);

}  // namespace sorvane
