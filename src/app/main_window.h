// The main window: one object that owns its controls' handles and the program's state (the
// archive folder, the settings, the listed topics, the search), reached from the window itself
// (a window property), never from a global. Command handlers and subclass procedures find it
// with MainWindow::From and receive it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "archive/favorites_files.h"
#include "archive/threads_ahead.h"
#include "archive/topic_model.h"
#include "controls/vlist/vlist_rows.h"
#include "dialogs/viewer_context_menu.h"
#include "search/background_indexer.h"
#include "search/search_run.h"
#include "ui/gdi.h"

namespace sorvane {

constexpr int kDefaultWidthDu = 396;
constexpr int kDefaultHeightDu = 260;

class ImportSession;

class MainWindow : public TopicView, public VListRowSource, public ViewerMenuHost {
 public:
  MainWindow() = default;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  // The object of the main window that WINDOW is, lies in, or belongs to (a dialog it owns);
  // null for any other window.
  static MainWindow* From(HWND window);

  // The archive's files: FORUMn.IDX and FORUMn.DAT, the Favorites forum, the settings file.
  std::string IndexPath(int forum) const;
  std::string DataPath(int forum) const;
  FavoritesFiles Favorites() const;

  // Whether forum n (1..15) is marked for searching in the forum list.
  bool IsMarked(int forum) const;
  // Sum of the data file sizes of the marked forums.
  int64_t MarkedDataSize() const;

  // The topic list shows what the topic model holds (TopicView), reading its rows' cells from
  // here (VListRowSource).
  void ShowRows(int32_t last) override;
  VListRow RowAt(int index) const override;

  // The topic list's selected row when it is one of the model's rows, else -1.
  int32_t SelectedTopic() const;

  // What the viewer's context menu asks (ViewerMenuHost).
  bool SelectedForum(int* forum) const override;
  int64_t FavoriteCount() const override;

  HINSTANCE Instance = nullptr;
  std::string ArchiveDir;    // the archive's folder, ending in a separator
  std::string SettingsPath;  // ArchiveDir + "Sorvane.ini"

  HMODULE RichEditModule = nullptr;
  std::string RtfInfoText;

  HWND Window = nullptr;
  HWND ForumList = nullptr;
  HWND Query = nullptr;
  HWND MatchMode = nullptr;
  HWND SearchField = nullptr;
  HWND Scope = nullptr;
  HWND WordWrapBox = nullptr;
  HWND ListPanel = nullptr;
  std::array<HWND, 5> SortButtons{};  // Topic(s), Name, Date, Forum, Thread
  HWND TopicList = nullptr;
  HWND Viewer = nullptr;
  HWND Status = nullptr;
  HWND TooltipWindow = nullptr;
  HWND CurrentSortButton = nullptr;
  bool SortArrowShown = false;  // CurrentSortButton shows an arrow
  HACCEL Accelerators = nullptr;
  HWND SavedFocus = nullptr;

  ::sorvane::Settings Settings;
  // By forum number ([0] unused): names shown in the forum list and the Forum column, and
  // the scope box's texts.
  std::array<std::string, 16> ForumNames;
  std::array<std::string, 16> ScopeTexts;
  // Whether FORUM's texts, its name among them, are UTF-8 (Forums.ini, as the topic model
  // was told).
  bool IsUtf8Forum(int forum) const { return Topics.EncodingOf(forum) == ForumEncoding::kUtf8; }
  // What UTF-8 forum names are drawn in, the dialog font being a raster font of one code page
  // (CreateUnicodeTwinFont); null where the dialog font has every glyph itself.
  Font ForumNameFont;

  TopicModel Topics{this};
  // Memory an index file is read into before the topic model takes it: the model's previous
  // index, emptied, kept for the next listing.
  std::string IndexBuffer;
  bool SortAscending = true;  // what the next click on a sort button does
  // The last sort by a header button since the rows were listed (id 0: none), which F7
  // returns to from the thread view; and the threads' direction.
  struct SortChoice {
    int id = 0;
    bool ascending = true;
  } LastSort;
  bool ThreadsAscending = false;
  // The listed forum's threads, built on a worker while the user reads the list.
  ThreadsAhead PreparedThreads;
  bool ShownMessageReadable = false;  // the viewer holds a message that could be read
  bool ShownMessageUtf8 = false;      // ... of a UTF-8 forum: its text is UTF-8

  // Searches answer from the forums' trigram indexes where they are current (a benchmark
  // turns this off to time the scan); the indexes a search missed are built in the background.
  bool UseSearchIndex = true;
  // A quick search never makes its progress dialog; tests that read what it tells set this
  // to have it made (hidden) at the start of every whole-message search.
  bool MakeProgressDialogAtOnce = false;
  // How long a search leaves the old rows in the list before it shows what it found: one
  // that ends sooner changes the list once. Tests set it to see either side of it.
  int64_t SearchListHeldMs = 30;
  ForumFileCache SearchFileCache;  // index and data files earlier searches read
  // After the cache it fills: it goes first.
  BackgroundIndexer Indexer;

  // Imports under way, the oldest first (see import_session.h).
  std::vector<std::unique_ptr<ImportSession>> Imports;

  // The options of the last search and how it ended.
  struct SearchState {
    int32_t MatchMode = 0;    // 0 all words, 1 any word, 2 exact match
    int32_t SearchField = 0;  // 0 entire message, 1 subject only, 2 author only
    int32_t SearchScope = 0;  // 0 all marked forums, 1..15 that forum
    bool SearchAborted = false;
    // The words of the search whose rows the list shows, as typed (in its mode); empty once
    // a forum is listed. Messages shown from those rows have the words' hits highlighted.
    std::vector<std::string> HitWords;  // in UTF-8
  } Search;
};

// Start-up up to the point where the window is ready to be shown: the archive folder
// (ARCHIVEDIR, or the executable's folder when empty), RichEdit and its document, settings,
// the window and its controls. Null when start-up had to end (the window could not be made).
std::unique_ptr<MainWindow> CreateMainWindow(HINSTANCE instance,
                                             const std::string& archiveDir = std::string());

// lParam of the WM_INITDIALOG that start-up sends once the controls exist; the one sent while
// the dialog is being created carries the MainWindow object.
constexpr LPARAM kControlsReady = 1;

// Attaches the accelerators, finishes the set-up and shows the window in its saved state.
void ShowMainWindow(MainWindow& app);

// ShowMainWindow, then runs the window modally until it is destroyed.
void RunMainWindow(MainWindow& app);

// The show command start-up uses for a saved show state.
int InitialShowCommand(ShowState state);

INT_PTR CALLBACK MainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Subclass procedures of the query box, the match-mode and field boxes and the topic list.
LRESULT CALLBACK QueryComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);
// In front of the query box's edit field, only to make it a Unicode window.
LRESULT CALLBACK QueryEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OptionComboProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TopicListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

// Part of the main window built after the standard controls: buttons, list panel, status
// label, word-wrap box, viewer, tooltips and icon. False when the viewer could not be made.
bool BuildMainWindowControls(MainWindow& app);

// The set-up of the controls before the window is first shown: header fonts, the first
// refresh of the topic list, the viewer's font.
void SetUpMainWindowControls(MainWindow& app);

// Closes the main window (Escape, Exit, the close box), after asking whether to stop the imports
// under way if there are any; nothing happens when the user keeps them.
void CloseMainWindow(MainWindow& app);

// Carries out a command of the main window; false when it is not one of its commands.
bool OnMainCommand(MainWindow& app, int id, int code);

// Finds the query's words in the shown message after the caret (F3), or before the selection
// (Shift+F3, FORWARD false), wrapping around once with a beep.
void FindInViewer(MainWindow& app, bool forward = true);

// Sizes the list panel and the viewer, and lays out the panel's header buttons and list.
void LayoutMainWindow(MainWindow& app);
void LayoutListPanel(MainWindow& app);

// The accelerator table of the main window.
HACCEL CreateMainAccelerators();

// The settings as the main window holds them now (placement, forum marks, query history),
// written to the settings file; false when it could not be written.
bool SaveMainWindowSettings(MainWindow& app);

// The query history of the settings into the query box.
void LoadQueryHistory(MainWindow& app);

}  // namespace sorvane
