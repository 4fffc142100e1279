// Importing mail from the window: files and folders dropped on it (a real WM_DROPFILES with a
// DROPFILES block), the import dialog's defaults, the import on its worker with Cancel, the
// summary, the forum listed afterwards, and the rules that keep a forum being imported safe.
#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>

#include "app/import_session.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "controls/vlist/vlist.h"
#include "dialogs/import_dialog.h"
#include "dialogs/import_progress.h"
#include "dialogs/progress_dialog.h"
#include "ui/control_ids.h"
#include "ui/message_pump.h"
#include "ui/wide_text.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

// The block the shell hands to WM_DROPFILES: a DROPFILES header, then the paths, each ended by
// a NUL, and one more NUL.
HGLOBAL DropFilesBlock(const std::vector<std::string>& paths) {
  // GHND allocates movable, zero-filled memory. pFiles points just past the header, where the
  // names begin. fWide FALSE makes the names ANSI.
  std::string names;
  for (const std::string& p : paths) names += p + '\0';
  names += '\0';
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  header->pFiles = sizeof(DROPFILES);
  header->pt = {40, 40};
  header->fNC = FALSE;
  header->fWide = FALSE;
  memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
  GlobalUnlock(block);
  return block;
}

// Produces one mbox message for the list, starting with its "From " separator line. The poster
// cycles through seven names (n % 7). Message-ID is distinct for each n and list, and List-Id
// carries the list name the dialog offers as the forum name.
std::string Mail(const std::string& list, int n) {
  return "From a@example.org Sat Apr 27 02:38:49 2019\n"
         "From: Poster " + std::to_string(n % 7) + " <p" + std::to_string(n % 7) + "@example.org>\n"
         "Subject: m" + std::to_string(n) + "\n"
         "Date: Sat, 27 Apr 2019 02:38:49 +0000\n"
         "Message-ID: <m" + std::to_string(n) + "@" + list + ">\n"
         "List-Id: " + list + " <" + list + ".example.org>\n\n"
         "Body of message " + std::to_string(n) + ", with a line or two of text to read.\n"
         "Quoted and unquoted, as lists are.\n\n";
}

std::string Mbox(const std::string& list, int count) {
  std::string mbox;
  for (int i = 0; i < count; ++i) mbox += Mail(list, i);
  return mbox;
}

// getline splits only on LF. A CR before it stays on the line, which affects neither the line
// counts nor Subject.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The text before the first tab, or the whole line when it has no tab.
std::string Subject(const std::string& indexLine) { return indexLine.substr(0, indexLine.find('\t')); }

std::string ItemText(HWND list, int index) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
  if (length < 0) return "<none>";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) items.push_back(ItemText(list, static_cast<int>(i)));
  return items;
}

void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The user picks item INDEX of the dialog's forum list.
void ChooseForum(HWND dialog, int index) {
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand to make the dialog
  // react as it does to a user's pick.
  HWND forums = GetDlgItem(dialog, IDC_IMPORT_FORUM);
  SendMessageA(forums, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_IMPORT_FORUM, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(forums));
}

// What the import dialog showed when it opened.
struct DialogSeen {
  std::vector<std::string> sources, forums;
  std::string forum, name, preview;
  bool importEnabled = false;
};

DialogSeen Read(HWND dialog) {
  DialogSeen seen;
  seen.sources = ListItems(GetDlgItem(dialog, IDC_IMPORT_SOURCES));
  seen.forums = ComboItems(GetDlgItem(dialog, IDC_IMPORT_FORUM));
  seen.forum = ComboSelection(GetDlgItem(dialog, IDC_IMPORT_FORUM));
  seen.name = WindowText(GetDlgItem(dialog, IDC_IMPORT_NAME));
  seen.preview = WindowText(GetDlgItem(dialog, IDC_IMPORT_PREVIEW));
  seen.importEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  return seen;
}

class ImportWindow : public MainWindowTest {
 protected:
  void MakeFolder(const std::string& name) { CreateDirectoryA(folder_->File(name).c_str(), nullptr); }

  // Drops PATHS on the main window; the import dialog that opens is handed to ACT.
  bool Drop(const std::vector<std::string>& paths, const std::function<void(HWND)>& act) {
    return WhileModal(
        [&] {
          SendMessageA(main_, WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesBlock(paths)), 0);
        },
        kImportDialogTitle, act);
  }

  // Drops PATHS and confirms the dialog as it opens; what it showed is kept in SEEN.
  void DropAndImport(const std::vector<std::string>& paths, DialogSeen* seen = nullptr) {
    // Confirming must start exactly one import session; a second session in Imports would mean a
    // duplicate start.
    ASSERT_TRUE(Drop(paths, [&](HWND dialog) {
      ASSERT_TRUE(dialog);
      if (seen) *seen = Read(dialog);
      Click(dialog, IDOK);
    }));
    ASSERT_EQ(app().Imports.size(), 1u);
  }

  // Pumps until DONE holds; false when it did not within the time.
  static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    // GetTickCount is compared by unsigned subtraction, which still works when the count wraps.
    // Each pass waits up to 2 ms for input instead of spinning.
    const DWORD start = GetTickCount();
    while (!done()) {
      DrainMessages();
      if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    return true;
  }

  // Waits for the imports to end; the summary that shows under CAPTION is read and closed.
  std::string AwaitSummary(const char* caption) {
    // The pumping runs inside WhenShown, so the summary dialog that opens as the imports end can
    // be read and closed. Messages left over are drained afterwards.
    std::string summary;
    const bool shown = WhenShown(
        [&] { EXPECT_TRUE(PumpUntil([&] { return app().Imports.empty(); })); }, caption,
        [&](HWND dialog) {
          summary = WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_SUMMARY_TEXT));
          Click(dialog, IDOK);
        });
    EXPECT_TRUE(shown) << caption;
    DrainMessages();
    return summary;
  }

  std::vector<std::string> IndexLines(int forum) const {
    return Lines(folder_->Read("FORUM" + std::to_string(forum) + ".IDX"));
  }
};

// Forum 1 already holds data, so forum 2 is the first empty forum. Forums 1 to 14 are offered. The
// mbox gives 3 messages and the maildir 2, so 5 are imported. They are listed m0, m1, m2, m10,
// m11, which puts m11 at row 4.
TEST_F(ImportWindow, DroppingAnMboxAndAMaildirImportsThemIntoTheFirstEmptyForum) {
  WriteForum(1, {"one\n", "two\n"});
  folder_->Write("list.mbox", Mbox("droplist", 3));
  MakeFolder("md");
  MakeFolder("md\\cur");
  MakeFolder("md\\new");
  // Maildir files hold one message each, without the mbox "From " line, so everything up to the
  // first newline is cut off.
  folder_->Write("md\\cur\\1500000001.M1.host:2,S", Mail("droplist", 10).substr(Mail("droplist", 10).find('\n') + 1));
  folder_->Write("md\\new\\1500000002.M2.host", Mail("droplist", 11).substr(Mail("droplist", 11).find('\n') + 1));
  ASSERT_TRUE(StartShown());

  DialogSeen seen;
  DropAndImport({folder_->File("list.mbox"), folder_->File("md")}, &seen);
  EXPECT_EQ(seen.sources, (std::vector<std::string>{folder_->File("list.mbox"), folder_->File("md")}));
  ASSERT_EQ(seen.forums.size(), 14u);  // Favorites is never offered
  EXPECT_EQ(seen.forums[0], "Forum 1: 1999 - mx4-l (2 messages)");
  EXPECT_EQ(seen.forums[13], "Forum 14 (empty)");
  EXPECT_EQ(seen.forum, "Forum 2 (empty)");
  EXPECT_EQ(seen.name, "droplist");
  EXPECT_EQ(seen.preview, "Import into forum 2, droplist (a new forum)");
  EXPECT_TRUE(seen.importEnabled);

  const std::string summary = AwaitSummary("Import finished");
  EXPECT_EQ(summary.substr(0, summary.find('\r')),
            "Forum 2 \"droplist\": 5 imported, 0 skipped as duplicates, 0 skipped as unreadable "
            "(0.0 MB read)");
  // The new forum is listed under its name, selected, and searchable through its index.
  EXPECT_EQ(ItemText(app().ForumList, 1), "droplist");
  EXPECT_EQ(ComboItems(app().Scope)[2], "in droplist");
  EXPECT_EQ(SendMessageA(app().ForumList, LB_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(app().Topics.Count(), 5);
  EXPECT_EQ(app().Topics.Row(0).subject, "m0");
  EXPECT_EQ(app().Topics.Row(4).subject, "m11");
  EXPECT_TRUE(folder_->Exists("FORUM2.TRI"));
}

// Forum 3's name in Forums.ini equals the List-Id name, so the dialog picks that forum and offers
// to append to it.
TEST_F(ImportWindow, TheDialogGoesWhereTheListIsAndFollowsTheUsersChoice) {
  WriteForum(3, {"a\n", "b\n", "c\n"});
  folder_->Write("Forums.ini", "[Forums]\r\n3=USRP users\r\n");
  folder_->Write("may.mbox", Mbox("USRP users", 2));
  ASSERT_TRUE(StartShown());
  ASSERT_TRUE(Drop({folder_->File("may.mbox")}, [&](HWND dialog) {
    ASSERT_TRUE(dialog);
    DialogSeen seen = Read(dialog);
    EXPECT_EQ(seen.forum, "Forum 3: USRP users (3 messages)");
    EXPECT_EQ(seen.name, "USRP users");
    EXPECT_EQ(seen.preview, "Append to forum 3, USRP users (3 messages)");
    // Another forum: an empty one takes the list's name, and a name typed stays.
    ChooseForum(dialog, 0);
    EXPECT_EQ(Read(dialog).preview, "Import into forum 1, USRP users (a new forum)");
    SetDlgItemTextA(dialog, IDC_IMPORT_NAME, "My copy");
    ChooseForum(dialog, 4);
    EXPECT_EQ(Read(dialog).preview, "Import into forum 5, My copy (a new forum)");
    Click(dialog, IDCANCEL);
  }));
  // Cancel starts no import and creates no forum files.
  EXPECT_TRUE(app().Imports.empty());
  EXPECT_FALSE(folder_->Exists("FORUM1.IDX"));
  EXPECT_FALSE(folder_->Exists("FORUM5.IDX"));
}

// The menu item's text shows Ctrl+I. Each of the three routes must open the same empty dialog,
// with Import disabled and focus on IDC_IMPORT_FILES.
TEST_F(ImportWindow, ImportMailOpensTheDialogWithoutMailFromTheKeysAndTheMenus) {
  ASSERT_TRUE(StartShown());
  HMENU system = GetSystemMenu(main_, FALSE);
  char caption[64] = {};
  GetMenuStringA(system, IDM_IMPORT, caption, sizeof caption, MF_BYCOMMAND);
  EXPECT_STREQ(caption, "&Import mail...\tCtrl+I");

  const std::function<void()> ways[] = {
      [&] { SendMessageA(main_, WM_SYSCOMMAND, IDM_IMPORT, 0); },
      [&] { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDM_IMPORT, 0), 0); },  // the viewer's menu
      [&] {
        MSG msg = {main_, WM_KEYDOWN, 'I', 0, 0, {}};
        HeldKeys control({VK_CONTROL});
        EXPECT_TRUE(TranslateAcceleratorA(main_, app().Accelerators, &msg));
      },
  };
  for (const auto& open : ways) {
    EXPECT_TRUE(WhileModal(open, kImportDialogTitle, [&](HWND dialog) {
      ASSERT_TRUE(dialog);
      DialogSeen seen = Read(dialog);
      EXPECT_TRUE(seen.sources.empty());
      EXPECT_EQ(seen.forum, "Forum 1 (empty)");
      EXPECT_EQ(seen.preview, "Add the mail to import: mbox or message files, or a folder.");
      EXPECT_FALSE(seen.importEnabled);
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_IMPORT_FILES));
      Click(dialog, IDCANCEL);
    }));
  }
}

// Forum names in any script show whole in the dialog, from a UTF-8 forum's Forums.ini, a
// Windows-1252 one's and a List-Id, and the new forum is named and listed with them.
TEST_F(ImportWindow, TheDialogShowsNamesOfEveryScriptAndTheImportKeepsThem) {
  WriteForum(3, {"a\n", "b\n"});
  WriteForum(4, {"c\n", "d\n"});
  folder_->Write("Forums.ini",
                 "[Forums]\r\n3=Русский форум\r\n4=Caf\xE9\r\n[Encoding]\r\n3=UTF-8\r\n");
  folder_->Write("zh.mbox", Mbox("中文列表", 2));
  ASSERT_TRUE(StartShown());
  // Reads a combo item through the wide messages, drops the terminating NUL and converts the text
  // to UTF-8. This lets names outside Windows-1252 be compared whole.
  auto comboItem = [](HWND combo, int index) {
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.pop_back();
    return Utf8FromWide(text);
  };
  ASSERT_TRUE(Drop({folder_->File("zh.mbox")}, [&](HWND dialog) {
    ASSERT_TRUE(dialog);
    HWND forums = GetDlgItem(dialog, IDC_IMPORT_FORUM);
    EXPECT_EQ(comboItem(forums, 2), "Forum 3: Русский форум (2 messages)");
    EXPECT_EQ(comboItem(forums, 3), "Forum 4: Café (2 messages)");
    EXPECT_EQ(comboItem(forums, 0), "Forum 1 (empty)");
    EXPECT_EQ(WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_NAME)), "中文列表");
    EXPECT_EQ(WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_PREVIEW)),
              "Import into forum 1, 中文列表 (a new forum)");
    ChooseForum(dialog, 2);
    EXPECT_EQ(WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_NAME)), "Русский форум");
    // A name typed in another script, through the real message loop, is kept as typed.
    ChooseForum(dialog, 0);
    HWND name = GetDlgItem(dialog, IDC_IMPORT_NAME);
    SetWindowTextW(name, L"");
    // Posting WM_CHAR and pumping lets each typed character go through the edit control and its
    // change notification, as real typing would.
    for (wchar_t c : std::wstring(L"Ελληνικά 中")) PostMessageW(name, WM_CHAR, c, 1);
    PumpWaitingMessages();
    EXPECT_EQ(WindowTextUtf8(GetDlgItem(dialog, IDC_IMPORT_PREVIEW)),
              "Import into forum 1, Ελληνικά 中 (a new forum)");
    Click(dialog, IDOK);
  }));
  ASSERT_EQ(app().Imports.size(), 1u);
  const std::string summary = AwaitSummary("Import finished");
  EXPECT_EQ(summary.substr(0, summary.find('\r')),
            "Forum 1 \"Ελληνικά 中\": 2 imported, 0 skipped as duplicates, 0 skipped as unreadable "
            "(0.0 MB read)");
  // The new forum's name is saved in Forums.ini as UTF-8, while forum 4's Windows-1252 byte is
  // kept unchanged.
  EXPECT_NE(folder_->Read("Forums.ini").find("1=Ελληνικά 中\r\n"), std::string::npos);
  EXPECT_NE(folder_->Read("Forums.ini").find("4=Caf\xE9\r\n"), std::string::npos);
  EXPECT_EQ(WideFromUtf8("Ελληνικά 中"), [&] {
    std::wstring text(static_cast<size_t>(SendMessageW(app().ForumList, LB_GETTEXTLEN, 0, 0)) + 1, L'\0');
    SendMessageW(app().ForumList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
    text.pop_back();
    return text;
  }());
}

// A picture or a zip is no mail: it is reported as unreadable and nothing is written.
TEST_F(ImportWindow, APictureIsUnreadableAndWritesNothing) {
  // The explicit length of 20 keeps the embedded NUL bytes, which a plain C string would cut off.
  folder_->Write("photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
  ASSERT_TRUE(StartShown());
  DropAndImport({folder_->File("photo.png")});
  const std::string summary = AwaitSummary("Import finished");
  EXPECT_NE(summary.find("0 imported, 0 skipped as duplicates, 1 skipped as unreadable"),
            std::string::npos);
  EXPECT_NE(summary.find("photo.png: not mail (binary data, such as a picture or an archive)"),
            std::string::npos);
  EXPECT_FALSE(folder_->Exists("FORUM1.IDX"));
  EXPECT_FALSE(folder_->Exists("FORUM1.DAT"));
  EXPECT_FALSE(folder_->Exists("Forums.ini"));
}

// The large mbox is cancelled half-way; what was imported is whole, and the same drop again
// completes it without a duplicate. Meanwhile the forum is not listed nor imported into twice.
TEST_F(ImportWindow, CancelHalfWayThroughALargeMboxThenASecondImportCompletesIt) {
  // The mbox is made large enough that the import is still running when the checks below are made.
  constexpr int kMessages = 40000;
  folder_->Write("big.mbox", Mbox("Big list", kMessages));
  ASSERT_TRUE(StartShown());
  DialogSeen seen;
  DropAndImport({folder_->File("big.mbox")}, &seen);
  EXPECT_EQ(seen.forum, "Forum 1 (empty)");
  HWND progress = app().Imports[0]->Dialog();
  ASSERT_TRUE(progress);
  EXPECT_TRUE(IsWindowVisible(progress));
  EXPECT_TRUE(IsWindowEnabled(main_));  // the program goes on meanwhile

  // After at least 4000 messages the import must still be running; otherwise the cancel below
  // would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return app().Imports[0]->Progress().messages >= 4000; }));
  ASSERT_FALSE(app().Imports[0]->Ended()) << "the import ended before it could be cancelled";
  // The forum is not listed half-way...
  EXPECT_FALSE(OpenForum(app(), 1));
  EXPECT_EQ(app().Topics.Count(), 0);
  EXPECT_EQ(WindowText(app().Status), "Forum being imported");
  // ... nor imported into a second time.
  {
    MessageBoxWatcher boxes;
    // While forum 1 is being imported, the dialog steers to forum 2. Picking forum 1 and pressing
    // OK shows a box and starts no second session.
    ASSERT_TRUE(Drop({folder_->File("big.mbox")}, [&](HWND dialog) {
      ASSERT_TRUE(dialog);
      DialogSeen again = Read(dialog);
      EXPECT_EQ(again.forums[0], "Forum 1: being imported");
      EXPECT_EQ(again.forum, "Forum 2 (empty)");
      ChooseForum(dialog, 0);
      EXPECT_EQ(Read(dialog).preview, "Forum 1 is being imported: choose another forum.");
      Click(dialog, IDOK);
      ASSERT_EQ(boxes.Seen().size(), 1u);
      EXPECT_EQ(boxes.Seen()[0].text,
                "Mail is being imported into forum 1.\r\n"
                "Wait until that import has ended, or choose another forum.");
      Click(dialog, IDCANCEL);
    }));
  }
  ASSERT_EQ(app().Imports.size(), 1u);

  // Cancel, as its button does; the worker stops after the message under way.
  const auto pressed = std::chrono::steady_clock::now();
  // Cancel is sent as a click on the progress dialog's button. The loop waits on Ended with Sleep
  // alone, so the measured stop time does not depend on pumping messages.
  SendMessageA(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(progress, IDCANCEL)));
  ImportSession* session = app().Imports[0].get();
  while (!session->Ended()) Sleep(1);
  const double stopMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
  std::printf("[ figures  ] the worker stopped %.1f ms after Cancel\n", stopMs);
  const std::string stopped = AwaitSummary("Import stopped");
  EXPECT_NE(stopped.find("Stopped before the end"), std::string::npos);

  // The kept part must be m0, m1, … in order, with one IDS line per index line. That shows the
  // import stopped between whole messages.
  const std::vector<std::string> first = IndexLines(1);
  ASSERT_GT(first.size(), 0u);
  ASSERT_LT(first.size(), static_cast<size_t>(kMessages));
  EXPECT_EQ(Lines(folder_->Read("FORUM1.IDS")).size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(Subject(first[i]), "m" + std::to_string(i));
  EXPECT_EQ(app().Topics.Count(), static_cast<int32_t>(first.size()));  // listed now

  // The same drop again goes to the forum that holds the list and completes it.
  DropAndImport({folder_->File("big.mbox")}, &seen);
  // The second drop finds forum 1 by its list name. Messages already there are skipped as
  // duplicates and the rest are imported, ending with all 40000 once each.
  EXPECT_EQ(seen.forum, "Forum 1: Big list (" + GroupedNumber(static_cast<int64_t>(first.size())) +
                            " messages)");
  const std::string finished = AwaitSummary("Import finished");
  EXPECT_NE(finished.find("Forum 1 \"Big list\": " + std::to_string(kMessages - first.size()) +
                          " imported, " + std::to_string(first.size()) +
                          " skipped as duplicates"),
            std::string::npos)
      << finished;
  const std::vector<std::string> all = IndexLines(1);
  ASSERT_EQ(all.size(), static_cast<size_t>(kMessages));
  for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(Subject(all[i]), "m" + std::to_string(i));
  std::set<std::string> keys;
  // The part of each IDS line after its first tab must be distinct, so 40000 distinct keys means
  // no message was stored twice.
  for (const std::string& line : Lines(folder_->Read("FORUM1.IDS")))
    keys.insert(line.substr(line.find('\t') + 1));
  EXPECT_EQ(keys.size(), static_cast<size_t>(kMessages));
  EXPECT_EQ(app().Topics.Count(), kMessages);
}

TEST_F(ImportWindow, ClosingDuringAnImportAsksAndStopsItCleanly) {
  folder_->Write("big.mbox", Mbox("Big list", 40000));
  ASSERT_TRUE(StartShown());
  DropAndImport({folder_->File("big.mbox")});
  ASSERT_TRUE(PumpUntil([&] { return app().Imports[0]->Progress().messages >= 1000; }));
  // The first answer, No, keeps both the window and the import running. Yes then closes the
  // window, ends the import and leaves an index whose lines match the IDS file one for one.
  MessageBoxWatcher boxes(IDNO);
  Close();
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text,
            "Mail is being imported into forum 1.\r\nStop the import and close Sorvane?\r\n\r\n"
            "What was imported so far stays; importing the same mail again completes it.");
  ASSERT_TRUE(IsWindow(main_));  // kept
  ASSERT_EQ(app().Imports.size(), 1u);

  boxes.SetAnswer(IDYES);
  Close();
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_TRUE(app().Imports.empty());
  const std::vector<std::string> lines = IndexLines(1);
  EXPECT_LT(lines.size(), 40000u);
  EXPECT_EQ(Lines(folder_->Read("FORUM1.IDS")).size(), lines.size());
}

}  // namespace
}  // namespace sorvane::testing
