// Searches in the real main window over forums the tests write.
#include "search_fixture.h"

#include "app/main_window.h"
#include "ui/control_ids.h"
#include "archive/index_line.h"
#include "controls/pgbar3d/pgbar3d.h"
#include "controls/vlist/vlist.h"
#include "dialogs/progress_dialog.h"

namespace sorvane::testing {

namespace {

// The one spy the hook records into. It is set while a SearchSpy lives and is null otherwise, so
// between spies the hook records nothing.
SearchSpy* g_spy = nullptr;

// A window counts as the progress dialog when it has a child with the progress bar's control id. A
// null window never counts.
bool IsProgressDialog(HWND window) {
  return window && GetDlgItem(window, IDC_PROGRESS_BAR) != nullptr;
}

// Sees each message sent to a window of this thread before that window's procedure handles it. A
// WM_SETTEXT on the dialog itself is a title, on its status or found child a label text, and on
// the first sort button the Topic(s) text. Bar moves, the dialog being shown and the topic list's
// row sources are recorded as well. The callbacks run inside the hook, before the target window
// has taken the new text.
LRESULT CALLBACK SpyHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_spy) {
    const HWND parent = GetParent(call->hwnd);
    if (call->message == WM_SETTEXT) {
      // The new text is read from lParam as an ANSI string.
      const std::string text = reinterpret_cast<const char*>(call->lParam);
      if (IsProgressDialog(call->hwnd)) {
        g_spy->titles.push_back(text);
      } else if (IsProgressDialog(parent)) {
        const int id = GetDlgCtrlID(call->hwnd);
        if (id == IDC_PROGRESS_STATUS) {
          g_spy->statuses.push_back(text);
          // The dialog is passed so that a callback can act on it while the search is still
          // running.
          if (g_spy->onStatus) g_spy->onStatus(parent);
        }
        if (id == IDC_PROGRESS_FOUND) {
          g_spy->founds.push_back(text);
          if (g_spy->onFound) g_spy->onFound(parent);
        }
      } else if (call->hwnd == app().SortButtons[0]) {
        // Only the first sort button is watched; the texts of the other sort buttons are not
        // recorded.
        g_spy->topicButton.push_back(text);
        if (g_spy->onTopicButton) g_spy->onTopicButton();
      }
    } else if (GetDlgCtrlID(call->hwnd) == IDC_PROGRESS_BAR && IsProgressDialog(parent)) {
      // Each step counts as one. A set position replaces the count with wParam, so a later step
      // counts on from there.
      if (call->message == PGB_STEPIT) ++g_spy->barPosition;
      if (call->message == PGB_SETPOS) g_spy->barPosition = static_cast<int>(call->wParam);
    } else if (call->message == WM_SHOWWINDOW && call->wParam && IsProgressDialog(call->hwnd)) {
      // Only a show (nonzero wParam) is recorded; hiding the dialog leaves the flag as it was.
      g_spy->dialogShown = true;
    } else if (call->message == VLM_SETROWSOURCE && call->hwnd == app().TopicList) {
      // lParam is taken as the last row index of the rows given. For example, eight rows found are
      // recorded as 7.
      g_spy->listLasts.push_back(static_cast<int>(call->lParam));
    }
  }
  // The message is passed on, so any later hook in the chain and the window itself still get it.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The hook is per thread, so only windows of the test thread are heard. A second spy takes over
// g_spy from the first.
SearchSpy::SearchSpy()
    : hook_(SetWindowsHookExA(WH_CALLWNDPROC, SpyHook, nullptr, GetCurrentThreadId())) {
  g_spy = this;
}

// g_spy is cleared before unhooking, so a call that comes in before removal records nothing into
// this spy.
SearchSpy::~SearchSpy() {
  g_spy = nullptr;
  UnhookWindowsHookEx(hook_);
}

// The flag is set only when the window was really created.
HWND SearchTest::Start() {
  HWND window = MainWindowTest::Start();
  if (window) app().MakeProgressDialogAtOnce = true;
  return window;
}

// Offsets are 1-based: the first message starts at 1, and each later one starts one past the end
// of the one before. Three "text\n" messages (5 bytes each) give offsets 1, 6 and 11 with length
// 5, and numbers 1, 2, 3, all with the same date.
void SearchTest::WriteForum(int forum, const std::vector<TestMessage>& messages) const {
  std::string index, data;
  int number = 0;
  for (const TestMessage& m : messages) {
    IndexEntry entry;
    entry.subject = m.subject;
    entry.author = m.author;
    entry.date = "March 01, 2001 10:00 AM";
    entry.number = ++number;
    entry.offset = static_cast<int64_t>(data.size()) + 1;
    entry.length = static_cast<int64_t>(m.text.size());
    index += FormatIndexLine(entry) + "\n";
    data += m.text;
  }
  // Forum 6 gives FORUM6.IDX and FORUM6.DAT; files already there are replaced.
  const std::string n = std::to_string(forum);
  folder_->Write("FORUM" + n + ".IDX", index);
  folder_->Write("FORUM" + n + ".DAT", data);
}

// makeText gets the index 0 .. count-1, the same number that appears in the subject and the
// author.
void SearchTest::WriteNumberedForum(int forum, int count,
                                    const std::function<std::string(int)>& makeText) const {
  std::vector<TestMessage> messages;
  for (int i = 0; i < count; ++i)
    messages.push_back({"Topic " + std::to_string(i), "Author " + std::to_string(i), makeText(i)});
  WriteForum(forum, messages);
}

// Forum n is list item n - 1. Item data -1 marks the forum and 0 unmarks it.
void SearchTest::Mark(int forum, bool marked) const {
  SendMessageA(app().ForumList, LB_SETITEMDATA, forum - 1, marked ? -1 : 0);
}

// The three indexes select combo items directly; nothing is checked against the item count.
void SearchTest::Query(const std::string& text, int mode, int field, int scope) const {
  SetWindowTextA(app().Query, text.c_str());
  SendMessageA(app().MatchMode, CB_SETCURSEL, mode, 0);
  SendMessageA(app().SearchField, CB_SETCURSEL, field, 0);
  SendMessageA(app().Scope, CB_SETCURSEL, scope, 0);
}

// Last() is -1 for an empty list, so the loop then yields no subjects.
std::vector<std::string> SearchTest::Subjects() const {
  std::vector<std::string> subjects;
  for (int32_t i = 0; i <= app().Topics.Last(); ++i)
    subjects.emplace_back(app().Topics.Row(i).subject);
  return subjects;
}

// Forum numbers are turned into text so that they compare with string lists.
std::vector<std::string> SearchTest::Forums() const {
  std::vector<std::string> forums;
  for (int32_t i = 0; i <= app().Topics.Last(); ++i)
    forums.emplace_back(std::to_string(app().Topics.Row(i).forum));
  return forums;
}

}  // namespace sorvane::testing
