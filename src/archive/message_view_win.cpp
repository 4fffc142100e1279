// Showing the selected topic's message in the viewer.
#include "archive/message_view.h"

#include <windows.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"
#include "base/decimal_text.h"
#include "archive/forum_files.h"
#include "base/file.h"
#include "archive/index_line.h"
#include "archive/message_display.h"
#include "archive/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/rrbutton/rrbutton.h"

namespace sorvane {

namespace {

// Hands the display text to the viewer, bookmarks its reply lines and repaints it.
void PutTextInViewer(const std::string& text) {
  if (!g_app.Viewer) return;
  // The text goes in before its reply lines are bookmarked, and the repaint comes last.
  edmTxtSet(g_app.Viewer, text);
  edmBookmarkReplyLines(g_app.Viewer);
  SendMessageA(g_app.Viewer, EDM_REFRESH, 0, 0);
}

}  // namespace

void EmptyViewer() {
  if (g_app.Viewer) SendMessageA(g_app.Viewer, EDM_LOADFILE, 0, 0);
}

void ShowSelectedTopic() {
  if (SelectedTopicIndex() < 0) return;
  // Copied: pumping below may replace the rows.
  const std::string row = SelectedTopicRow();
  const int64_t offset = LenientInt64(TabField(row, kFieldOffset));
  const int64_t length = LenientInt64(TabField(row, kFieldLength));
  const int forum = LenientInt32(TabField(row, kFieldForum));

  PumpMessages();

  // The forum picks the data file, and the row's offset and length pick the message in it.
  const std::string path = ForumDataPath(forum);
  // A missing data file clears the status label and asks for another forum. A file that exists but
  // won't open returns below, leaving the viewer and label as they were.
  if (!FileExists(path)) {
    SetButtonCaption(g_app.Status, "");
    MessageBoxA(g_app.MainWindow, "This forum could not be opened.\r\nPlease, select another forum.",
                "Sorry!", MB_OK | MB_ICONWARNING);
    return;
  }
  std::string message;
  File file = File::OpenForReading(path);
  if (!file.IsOpen()) return;
  message = file.ReadRange(offset, length);

  const std::string text = MessageDisplayText(message);
  PutTextInViewer(text);

  // The find-in-text button is enabled and redrawn only once a message is shown.
  HWND findInText = GetDlgItem(g_app.MainWindow, IDC_FIND_IN_TEXT);
  if (findInText) {
    EnableWindow(findInText, TRUE);
    SendMessageA(findInText, RRB_REDRAW, 0, 0);
  }
  // The length is that of the display text, not the stored bytes: a stored "a\nb" of 3 bytes shows
  // "Len: 6".
  SetButtonCaption(g_app.Status, "Len: " + SignedNumber(static_cast<long long>(text.size())));
}

}  // namespace sorvane
