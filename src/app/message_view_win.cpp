// Showing the selected topic's message in the viewer.
#include "app/message_view.h"

#include <windows.h>

#include <string_view>

#include "app/found_hits.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "archive/forum_catalogue.h"
#include "archive/message_display.h"
#include "base/ansi_text.h"
#include "base/decimal_text.h"
#include "base/utf8.h"
#include "controls/edit/edm32edit.h"
#include "controls/rrbutton/rrbutton.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"

namespace sorvane {

namespace {

// The one place where the viewer is told how the message it is given is encoded: a UTF-8
// forum's message is shown in the viewer's UTF-8 mode, any other in its ANSI mode.
void SetViewerEncoding(MainWindow& app, bool utf8) {
  app.ShownMessageUtf8 = utf8;
  if (app.Viewer && (SendMessageA(app.Viewer, EDM_GETUTF8MODE, 0, 0) != 0) != utf8)
    SendMessageA(app.Viewer, EDM_SETUTF8MODE, utf8 ? TRUE : FALSE, 0);
}

// Characters of TEXT: what the status label counts of a UTF-8 message, whose bytes say little
// to its reader.
size_t Utf8CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos = NextUtf8Char(text, pos)) ++count;
  return count;
}

// Hands TEXT to the viewer, with a message's reply lines bookmarked (MESSAGE), and repaints it.
void PutTextInViewer(MainWindow& app, const std::string& text, bool utf8, bool message) {
  if (!app.Viewer) return;
  SetViewerEncoding(app, utf8);
  edmTxtSet(app.Viewer, text);
  if (message) edmBookmarkReplyLines(app.Viewer);
  SendMessageA(app.Viewer, EDM_REFRESH, 0, 0);
}

}  // namespace

void ShowNoteInViewer(MainWindow& app, const std::string& text) {
  if (!app.Viewer) return;
  std::string ansi;
  const bool utf8 = !NarrowUtf8ToAnsi(text, &ansi);
  PutTextInViewer(app, utf8 ? text : ansi, utf8, false);
  app.ShownMessageReadable = false;
}

void EmptyViewer(MainWindow& app) {
  if (app.Viewer) SendMessageA(app.Viewer, EDM_LOADFILE, 0, 0);
  app.ShownMessageReadable = false;
  app.ShownMessageUtf8 = false;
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
  // A favourite says its own encoding; every other message is in its forum's.
  const bool utf8 = app.Topics.TextEncoding(row) == ForumEncoding::kUtf8;

  PumpMessages();

  const MessageForDisplay shown =
      ReadMessageForDisplay(app.DataPath(forum), ForumDataFileName(forum), offset, length);
  if (shown.status == MessageForDisplay::Status::ForumMissing) {
    SetButtonCaption(app.Status, "");
    MessageBoxA(app.Window, "This forum could not be opened.\r\nPlease, select another forum.",
                "Sorry!", MB_OK | MB_ICONWARNING);
    return;
  }
  PutTextInViewer(app, shown.text, utf8, true);
  app.ShownMessageReadable = shown.status == MessageForDisplay::Status::Shown;

  HWND findInText = GetDlgItem(app.Window, IDC_FIND_IN_TEXT);
  if (findInText) {
    EnableWindow(findInText, TRUE);
    SendMessageA(findInText, RRB_REDRAW, 0, 0);
  }
  // A found message's hits, when it has any, say more than its length.
  if (!app.ShownMessageReadable || !HighlightFoundHits(app, hit)) {
    const size_t length = utf8 ? Utf8CharacterCount(shown.text) : shown.text.size();
    SetButtonCaption(app.Status, "Len: " + SignedNumber(static_cast<long long>(length)));
  }
}

}  // namespace sorvane
