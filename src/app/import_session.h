// Importing mail from the main window: files and folders dropped on it or chosen after
// "Import mail..." (Ctrl+I), the forum they go to chosen in the import dialog, and the import
// run by the importer on a worker thread of its own while the program goes on, with its
// progress dialog and Cancel. At the end the forum is listed and selected and the summary is
// shown. All window work stays on the user-interface thread: the worker only updates the
// figures it shares with its session and posts kImportEndedMessage when it is done.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/import_progress.h"
#include "mail/importer.h"

namespace sorvane {

class MainWindow;

// Posted to the main window by a worker whose import has ended.
constexpr UINT kImportEndedMessage = WM_APP + 1;
// The main window's timer that shows the imports' progress (every 50 ms).
constexpr UINT_PTR kImportTimer = 0x5301;

// One import under way: the worker thread and the progress dialog.
class ImportSession : public ImportProgressHost {
 public:
  // Starts importing as OPTIONS ask; its progress dialog is titled TITLE.
  ImportSession(HWND mainWindow, mail::ImportOptions options, const std::string& title);
  // Stops the import and waits for the worker.
  ~ImportSession();
  ImportSession(const ImportSession&) = delete;
  ImportSession& operator=(const ImportSession&) = delete;

  int Forum() const { return options_.forum; }
  // The worker has ended: Finish returns at once.
  bool Ended() const { return ended_.load(std::memory_order_acquire); }
  // The figures the worker reported last.
  mail::ImportProgress Progress();
  // The progress dialog shows the latest figures.
  void ShowProgress();
  // Asks the worker to stop after the message under way (Cancel).
  void Stop() { host_.Stop(); }
  void CancelPressed() override { Stop(); }
  // Waits for the worker, closes the progress dialog and returns what the import did.
  mail::ImportReport Finish();

  HWND Dialog() const { return dialog_; }

 private:
  // The importer's host on the worker: progress into shared figures, the stop flag read.
  class WorkerHost : public mail::ImportHost {
   public:
    void ShowProgress(const mail::ImportProgress& progress) override;
    bool Cancelled() override { return stop_.load(std::memory_order_relaxed); }
    void Stop() { stop_.store(true, std::memory_order_relaxed); }
    mail::ImportProgress Latest();

   private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    mail::ImportProgress latest_;
  };

  void Work();

  const HWND mainWindow_;
  const mail::ImportOptions options_;
  HWND dialog_ = nullptr;
  WorkerHost host_;
  mail::ImportReport report_;  // the worker's until Ended
  std::atomic<bool> ended_{false};
  std::thread worker_;
};

// "Import mail..." (Ctrl+I, the viewer's menu, the system menu): the import dialog with no
// mail chosen yet.
void ImportMailCommand(MainWindow& app);

// WM_DROPFILES: the import dialog with the dropped files and folders. Releases DROP.
void ImportDroppedFiles(MainWindow& app, HDROP drop);

// Opens the import dialog with SOURCES and starts the import the user confirms. Does nothing
// while the main window takes no input (a search or a dialog is running).
void StartImport(MainWindow& app, const std::vector<std::string>& sources);

// The timer and kImportEndedMessage: the progress dialogs show the latest figures, and
// imports that ended are finished (forum listed, summary shown) once the main window takes
// input again.
void TickImports(MainWindow& app);

// Whether an import into FORUM is under way (or ended but not yet finished).
bool IsForumBeingImported(const MainWindow& app, int forum);

// Before the main window closes: true when no import runs, or when the user agreed to stop
// them, which are then stopped.
bool MayCloseDuringImports(MainWindow& app);

// Stops every import and waits for its worker (shut-down).
void StopImports(MainWindow& app);

// Adds "Import mail..." to the main window's system menu.
void AddImportToSystemMenu(HWND window);

}  // namespace sorvane
