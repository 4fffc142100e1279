// The dialogs' test fixture: message spy, acting inside a modal loop, a shown message.
#include "dialog_fixture.h"

#include "app/main_window.h"
#include "app/message_view.h"
#include "app/topic_listing.h"
#include "controls/vlist/vlist.h"

namespace sorvane::testing {

namespace {

MessageSpy* g_spy = nullptr;

LRESULT CALLBACK SpyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (g_spy)
      for (UINT kind : g_spy->kinds)
        if (sent->message == kind)
          g_spy->seen.push_back({sent->hwnd, sent->message, sent->wParam, sent->lParam});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct ModalAction {
  const char* caption;
  std::function<void(HWND)> act;
  bool done = false;
};

ModalAction* g_action = nullptr;

void CALLBACK ActInModalLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  ModalAction* action = g_action;
  if (!action || action->done) return;
  action->done = true;
  action->act(ThreadWindow(action->caption));
}

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
  auto* wanted = reinterpret_cast<std::pair<const char*, HWND>*>(data);
  if (IsWindowVisible(window) && WindowText(window) == wanted->first) {
    wanted->second = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

MessageSpy::MessageSpy(std::vector<UINT> k)
    : kinds(std::move(k)),
      hook_(SetWindowsHookExA(WH_CALLWNDPROC, SpyHook, nullptr, GetCurrentThreadId())) {
  g_spy = this;
}

MessageSpy::~MessageSpy() {
  UnhookWindowsHookEx(hook_);
  g_spy = nullptr;
}

std::vector<SpiedMessage> MessageSpy::To(HWND window, UINT msg) const {
  std::vector<SpiedMessage> found;
  for (const SpiedMessage& m : seen)
    if (m.window == window && m.msg == msg) found.push_back(m);
  return found;
}

HWND ThreadWindow(const char* caption) {
  std::pair<const char*, HWND> wanted{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&wanted));
  return wanted.second;
}

void WhileModal(const std::function<void()>& open, const char* caption,
                const std::function<void(HWND)>& act) {
  ModalAction action{caption, act};
  ModalAction* outer = g_action;
  g_action = &action;
  SetTimer(nullptr, 0, 20, ActInModalLoop);
  open();
  g_action = outer;
  EXPECT_TRUE(action.done) << "the modal loop never ran";
}

void DialogTest::StartWithMessage(bool wordWrap) {
  if (wordWrap) WriteIni("[Program]\r\nWordWrap=1\r\n");
  WriteForum(3, {"first message with a few words in it\n", "second message\n"});
  ASSERT_TRUE(StartShown());
  ShowRow(3, 0);
}

void DialogTest::ShowRow(int forum, int row) {
  OpenForum(app(), forum);
  SendMessageA(app().TopicList, VLM_SETCURSEL, row, 0);
  ShowSelectedTopic(app());
  DrainMessages();
}

void DialogTest::Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  DrainMessages();
}

void DialogTest::RunFromButton(int id, const char* caption) {
  bool ownerDisabled = false;
  WhileModal([&] { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }, caption,
             [&](HWND dialog) {
               EXPECT_TRUE(dialog) << caption;
               ownerDisabled = !IsWindowEnabled(main_);
               // Escape reaches the dialog as Cancel through the dialog manager.
               PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
             });
  EXPECT_TRUE(ownerDisabled) << caption;
  EXPECT_FALSE(ThreadWindow(caption));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetFocus(), GetWindow(app().Query, GW_CHILD));
}

}  // namespace sorvane::testing
