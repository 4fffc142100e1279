// Imports started from the main window: the dialog's host over the archive, the sessions with
// their worker threads and progress dialogs, and what the main window does when one ends.
#include "app/import_session.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "app/forum_list.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "archive/forum_catalogue.h"
#include "archive/forum_names.h"
#include "base/file.h"
#include "base/version.h"
#include "dialogs/import_dialog.h"
#include "ui/control_ids.h"
#include "ui/wide_text.h"

namespace sorvane {

namespace {

// The messages of a forum: the lines of its index file.
int64_t IndexLineCount(const std::string& path) {
  // A forum whose index cannot be opened counts as holding no messages. Otherwise every newline in
  // 1 MiB chunks is counted, so a last line without a newline is not counted.
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return 0;
  std::vector<char> buffer(size_t{1} << 20);
  int64_t lines = 0, n;
  while ((n = file.Read(buffer.data(), buffer.size())) > 0) {
    lines += std::count(buffer.begin(), buffer.begin() + n, '\n');
  }
  return lines;
}

class MainImportDialogHost final : public ImportDialogHost {
 public:
  explicit MainImportDialogHost(MainWindow& app) : app_(app) {}

  // Gives one entry for each forum from 1 up to, but not including, kFavoritesForum, counted
  // afresh each time the dialog asks.
  std::vector<ImportForum> ImportForums() override {
    const std::map<int, std::string> named = ReadForumNames(app_.ArchiveDir);
    std::vector<ImportForum> forums;
    for (int n = 1; n < kFavoritesForum; ++n) {
      ImportForum f;
      f.forum = n;
      // The dialog takes every name in UTF-8, whatever its forum's encoding.
      f.name = Utf8FromWide(WideFromForumText(app_.ForumNames[static_cast<size_t>(n)],
                                              app_.IsUtf8Forum(n)));
      // A forum counts as named only when the names file gives it a non-empty name; a name in
      // ForumNames alone does not make it named.
      f.named = named.count(n) > 0 && !named.at(n).empty();
      f.messages = IndexLineCount(app_.IndexPath(n));
      // Also true for a forum whose session has ended but is still waiting in app.Imports to be
      // finished.
      f.importing = IsForumBeingImported(app_, n);
      forums.push_back(std::move(f));
    }
    return forums;
  }

  std::string ProposedForumName(const std::vector<std::string>& sources) override {
    // Shows the wait cursor while the sources are looked through; the proposed name comes back in
    // UTF-8 like the other names.
    WaitCursor wait;
    std::unique_ptr<mail::CharsetConverter> converter = mail::MakeSystemCharsetConverter();
    return mail::ProposedForumName(sources, *converter, ForumEncoding::kUtf8);
  }

 private:
  MainWindow& app_;
};

// Forum 7 named "News" gives "Importing into forum 7, News"; with no name, the comma part is left
// out.
std::string ProgressTitle(int forum, const std::string& name) {
  return "Importing into forum " + std::to_string(forum) + (name.empty() ? "" : ", " + name);
}

std::string SummaryTitle(const mail::ImportReport& report) {
  // A fatal error wins over a cancel in the title.
  if (!report.fatal.empty()) return "Import failed";
  return report.cancelled ? "Import stopped" : "Import finished";
}

// The ended import's forum, named and listed, its search index brought up to date, and the
// summary shown.
void FinishImport(MainWindow& app, int forum, const mail::ImportReport& report) {
  RefreshForumNames(app);
  // A forum needs two messages to be listed.
  if (IndexLineCount(app.IndexPath(forum)) >= 2) {
    // List rows are 0-based while forums count from 1: forum 3 is row 2.
    SendMessageA(app.ForumList, LB_SETCURSEL, static_cast<WPARAM>(forum - 1), 0);
    OpenForum(app, forum);
  }
  // A stopped or failed run may have left the index behind the forum.
  if (report.imported > 0 && report.searchIndex != TrigramBuild::kBuilt &&
      report.searchIndex != TrigramBuild::kCurrent && app.UseSearchIndex) {
    // Only this forum is rebuilt, and only when messages came in and the import neither built the
    // index nor found it current.
    app.Indexer.Build(app.ArchiveDir, {forum});
  }
  // The summary names the forum in the forum's own encoding.
  ShowImportSummary(app.Window, SummaryTitle(report),
                    WideFromForumText(mail::ImportSummary(forum, report),
                                      report.encoding == ForumEncoding::kUtf8));
}

}  // namespace

// --- the session ---

void ImportSession::WorkerHost::ShowProgress(const mail::ImportProgress& progress) {
  // Each figure is copied under the lock so that Latest on the user-interface thread never sees
  // half an update. The source string is assigned only when it changed.
  std::lock_guard<std::mutex> lock(mutex_);
  latest_.messages = progress.messages;
  latest_.bytes = progress.bytes;
  latest_.fileBytesDone = progress.fileBytesDone;
  latest_.fileBytesTotal = progress.fileBytesTotal;
  latest_.indexing = progress.indexing;
  if (latest_.source != progress.source) latest_.source = progress.source;
}

mail::ImportProgress ImportSession::WorkerHost::Latest() {
  std::lock_guard<std::mutex> lock(mutex_);
  return latest_;
}

// The progress dialog is made before the worker starts because it gets *this as its host for
// Cancel. If the thread cannot start, the dialog is destroyed and the exception rethrown, so no
// half-made session is left.
ImportSession::ImportSession(HWND mainWindow, mail::ImportOptions options,
                             const std::string& title)
    : mainWindow_(mainWindow), options_(std::move(options)) {
  dialog_ = CreateImportProgressDialog(mainWindow_, title, *this);
  try {
    worker_ = std::thread(&ImportSession::Work, this);
  } catch (...) {
    if (dialog_) DestroyWindow(dialog_);
    throw;
  }
}

ImportSession::~ImportSession() {
  Stop();
  // The join comes before anything is torn down, so the worker is done with host_ and report_
  // before they are destroyed.
  if (worker_.joinable()) worker_.join();
  if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

// Runs on the worker thread: an exception becomes the report's fatal text instead of escaping the
// thread. ended_ is stored with release after report_ is written, so a reader that sees Ended()
// through its acquire also sees the whole report; only then is the main window told.
void ImportSession::Work() {
  try {
    std::unique_ptr<mail::CharsetConverter> converter = mail::MakeSystemCharsetConverter();
    report_ = mail::RunImport(options_, *converter, &host_);
  } catch (const std::bad_alloc&) {
    report_.fatal = "out of memory";
  } catch (const std::exception& e) {
    report_.fatal = e.what();
  }
  ended_.store(true, std::memory_order_release);
  PostMessageA(mainWindow_, kImportEndedMessage, 0, 0);
}

mail::ImportProgress ImportSession::Progress() { return host_.Latest(); }

void ImportSession::ShowProgress() {
  if (!dialog_) return;
  const mail::ImportProgress p = host_.Latest();
  // Indexing wins over everything else, then "Reading:" while no source has been reported yet,
  // else the source's own text.
  SetImportProgress(dialog_,
                    p.indexing         ? "Bringing the search index up to date..."
                    : p.source.empty() ? "Reading:"
                                       : ImportStatusText(p.source),
                    ImportCountText(p.messages, p.bytes),
                    ImportPercent(p.fileBytesDone, p.fileBytesTotal));
}

mail::ImportReport ImportSession::Finish() {
  // Joining first is needed because report_ belongs to the worker until it ends. The report is
  // moved out and dialog_ is cleared, so the destructor later finds no dialog to destroy.
  if (worker_.joinable()) worker_.join();
  if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
  dialog_ = nullptr;
  return std::move(report_);
}

// --- the main window's side ---

void ImportMailCommand(MainWindow& app) { StartImport(app, {}); }

void ImportDroppedFiles(MainWindow& app, HDROP drop) {
  std::vector<std::string> sources;
  // An index of 0xFFFFFFFF asks for the number of dropped items. Each path is then sized with a
  // null buffer, read with room for its NUL, and trimmed back to its length.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileA(drop, i, nullptr, 0);
    std::string path(length + 1, '\0');
    DragQueryFileA(drop, i, &path[0], length + 1);
    path.resize(length);
    if (!path.empty()) sources.push_back(std::move(path));
  }
  // The drop is released even when no usable path came out of it.
  DragFinish(drop);
  if (!sources.empty()) StartImport(app, sources);
}

void StartImport(MainWindow& app, const std::vector<std::string>& sources) {
  // A disabled main window means a search or a modal dialog is running, so nothing starts then.
  if (!app.Window || !IsWindowEnabled(app.Window)) return;
  MainImportDialogHost host(app);
  ImportRequest request;
  if (!ShowImportDialog(app.Window, sources, host, &request)) return;
  // One session per forum: a second import into a forum still in app.Imports is refused with a
  // message.
  if (IsForumBeingImported(app, request.forum)) {
    MessageBoxA(app.Window, ForumBeingImportedText(request.forum).c_str(), kImportDialogTitle,
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The import brings the forum's search index up to date itself: no background build of it
  // may run meanwhile (the next search queues the others again).
  app.Indexer.Stop();
  mail::ImportOptions options;
  options.archive = app.ArchiveDir;
  options.forum = request.forum;
  options.name = request.name;
  options.sources = request.sources;
  app.Imports.push_back(std::make_unique<ImportSession>(
      app.Window, std::move(options), ProgressTitle(request.forum, request.name)));
  // Setting the same timer id again only restarts it, so every session shares the one 50 ms timer.
  SetTimer(app.Window, kImportTimer, 50, nullptr);
}

void TickImports(MainWindow& app) {
  for (const std::unique_ptr<ImportSession>& session : app.Imports) session->ShowProgress();
  // Finishing lists a forum and shows a dialog: not in the middle of a search or over a dialog.
  while (IsWindowEnabled(app.Window)) {
    auto ended = std::find_if(app.Imports.begin(), app.Imports.end(),
                              [](const std::unique_ptr<ImportSession>& s) { return s->Ended(); });
    if (ended == app.Imports.end()) break;
    // The session leaves the list before it is finished, so IsForumBeingImported no longer reports
    // its forum and the next find_if searches the shortened list. The forum is read before reset
    // destroys the session.
    std::unique_ptr<ImportSession> session = std::move(*ended);
    app.Imports.erase(ended);
    const int forum = session->Forum();
    const mail::ImportReport report = session->Finish();
    session.reset();
    FinishImport(app, forum, report);
  }
  // The timer stops only with the last session; any session still in the list keeps it running.
  if (app.Imports.empty()) KillTimer(app.Window, kImportTimer);
}

bool IsForumBeingImported(const MainWindow& app, int forum) {
  return std::any_of(app.Imports.begin(), app.Imports.end(),
                     [forum](const std::unique_ptr<ImportSession>& s) { return s->Forum() == forum; });
}

bool MayCloseDuringImports(MainWindow& app) {
  if (app.Imports.empty()) return true;
  std::string forums;
  for (const std::unique_ptr<ImportSession>& s : app.Imports) {
    // The forums are joined with commas, for example "3, 5".
    forums += (forums.empty() ? "" : ", ") + std::to_string(s->Forum());
  }
  const std::string text =
      "Mail is being imported into forum " + forums +
      ".\r\nStop the import and close Sorvane?\r\n\r\n"
      "What was imported so far stays; importing the same mail again completes it.";
  if (MessageBoxA(app.Window, text.c_str(), SORVANE_TITLE, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Imports are stopped only after a Yes; No leaves every import running and the window open.
  StopImports(app);
  return true;
}

void StopImports(MainWindow& app) {
  // Every stop is asked for first, so all workers wind down together before clear waits for them
  // one by one.
  for (const std::unique_ptr<ImportSession>& s : app.Imports) s->Stop();
  app.Imports.clear();  // each waits for its worker
  if (app.Window) KillTimer(app.Window, kImportTimer);
}

void AddImportToSystemMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  // Nothing is added when the window has no system menu; the new item sends IDM_IMPORT.
  if (!menu) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, IDM_IMPORT, "&Import mail...\tCtrl+I");
}

}  // namespace sorvane
