// Showing the selected topic's message in the viewer.
#include "app/message_view.h"

#include <windows.h>

#include "app/found_hits.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "archive/forum_catalogue.h"
#include "archive/message_display.h"
#include "base/decimal_text.h"
#include "controls/edit/edm32edit.h"
#include "controls/rrbutton/rrbutton.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"

namespace sorvane {

namespace {

// Hands the display text to the viewer, bookmarks its reply lines and repaints it.
void PutTextInViewer(MainWindow& app, const std::string& text) {
  if (!app.Viewer) return;
  edmTxtSet(app.Viewer, text);
  edmBookmarkReplyLines(app.Viewer);
  SendMessageA(app.Viewer, EDM_REFRESH, 0, 0);
}

}  // namespace

void EmptyViewer(MainWindow& app) {
  if (app.Viewer) SendMessageA(app.Viewer, EDM_LOADFILE, 0, 0);
  app.ShownMessageReadable = false;
}

void PlaceInViewer(MainWindow& app, long offset, long length, bool takeFocus) {
  HWND viewer = app.Viewer;
  if (!viewer) return;
  SendMessageA(viewer, EDM_SETHSCROLL, 0, 0);
  SendMessageA(viewer, EDM_SETSEL, offset, offset + length);
  const LRESULT line = SendMessageA(viewer, EDM_GETCARETLINE, 0, 0);
  SendMessageA(viewer, EDM_SETTOPLINE, line - 2, 0);
  SendMessageA(viewer, EDM_REFRESH, 0, takeFocus ? -1 : 0);
}

void ShowSelectedTopic(MainWindow& app, HitToShow hit) {
  const int32_t selected = app.SelectedTopic();
  if (selected < 0) return;
  // The disk is the message's while it is read: an index build in the background waits.
  BackgroundIndexer::HoldOff holdOff(app.Indexer);
  // Copied: pumping below may replace the rows.
  const IndexEntry& row = app.Topics.Row(selected);
  const int forum = row.forum;
  const int64_t offset = row.offset;
  const int64_t length = row.length;

  PumpMessages();

  const MessageForDisplay shown =
      ReadMessageForDisplay(app.DataPath(forum), ForumDataFileName(forum), offset, length);
  if (shown.status == MessageForDisplay::Status::ForumMissing) {
    SetButtonCaption(app.Status, "");
    MessageBoxA(app.Window, "This forum could not be opened.\r\nPlease, select another forum.",
                "Sorry!", MB_OK | MB_ICONWARNING);
    return;
  }
  PutTextInViewer(app, shown.text);
  app.ShownMessageReadable = shown.status == MessageForDisplay::Status::Shown;

  HWND findInText = GetDlgItem(app.Window, IDC_FIND_IN_TEXT);
  if (findInText) {
    EnableWindow(findInText, TRUE);
    SendMessageA(findInText, RRB_REDRAW, 0, 0);
  }
  // A found message's hits, when it has any, say more than its length.
  if (!app.ShownMessageReadable || !HighlightFoundHits(app, hit))
    SetButtonCaption(app.Status, "Len: " + SignedNumber(static_cast<long long>(shown.text.size())));
}

}  // namespace sorvane
