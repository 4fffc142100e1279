// The "Information" dialog: its controls, the RTF document or the plain text, the focus in the
// document, the questions before a link opens, a link opened through Wine's browser hand-off,
// which a stub script stands in for, and running it from the main window's Info button.
#include <windows.h>
#include <richedit.h>

#include "base/version.h"
#include "controls/rrbutton/rrbutton.h"
#include "dialog_fixture.h"
#include "dialogs/info_dialog.h"
#include "dialogs/info_text.h"
#include "ui/control_ids.h"
#include "ui/gdi.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// Both values start at 1, so the expected (0, 0) can only come from the control writing both of
// them.
std::pair<unsigned long, unsigned long> Selection(HWND edit) {
  DWORD start = 1, end = 1;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// The program's own RTF document, from the resources linked into this test.
std::string ProgramRtf() {
  HMODULE module = GetModuleHandleA(nullptr);
  // The document is looked up by the name RTFINFO among the resources of the test's own
  // executable; an empty string comes back when it is not there, when it cannot be loaded or when
  // it cannot be locked.
  HRSRC resource = FindResourceA(module, "RTFINFO", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!resource) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(module, resource))
               : std::string();
}

bool IsClass(HWND window, const char* name) {
  return lstrcmpiA(ClassNameOf(window).c_str(), name) == 0;
}

class InfoDialogTest : public ::testing::Test {
 protected:
  // Loading this library once for the whole suite registers the RichEdit window class that the
  // dialog's document control is created from.
  static void SetUpTestSuite() { LoadLibraryA("RICHED32.DLL"); }
  void TearDown() override {
    // Close may already have destroyed the dialog, so it is destroyed here only while its handle
    // is still a window.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DrainMessages();
  }
  HWND Open(const std::string& rtf) {
    dialog_ = CreateInfoDialog(owner_.Handle(), rtf);
    DrainMessages();
    return dialog_;
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  // Enter on a focused link button clicks it.
  void PressEnterOn(int id) {
    SetFocus(Item(id));
    SendMessageA(Item(id), WM_KEYDOWN, VK_RETURN, 0);
    DrainMessages();
  }
  void Close() {
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDCANCEL)));
    DrainMessages();
  }

  // BrowserStub keeps a reference to this folder, so the folder has to live at least as long as
  // any stub made in a test.
  std::unique_ptr<ScratchFolder> folder_ = std::make_unique<ScratchFolder>("info-dialog");
  HostWindow owner_{"Owner", 30, 30, 700, 500};
  HWND dialog_ = nullptr;
};

// The font each of the buttons was given last.
WPARAM LastFont(const MessageSpy& fonts, HWND button) {
  // Only the newest WM_SETFONT to the button counts, because later messages replace the earlier
  // fonts; when none was recorded the result is 0.
  const auto given = fonts.To(button, WM_SETFONT);
  return given.empty() ? WPARAM(0) : given.back().wParam;
}

TEST_F(InfoDialogTest, ShowsBannerCreditsLinksAndTheRtfDocumentInFocus) {
  const std::string rtf = ProgramRtf();
  ASSERT_FALSE(rtf.empty());
  // The spy is made before the dialog opens so that it records the fonts the controls are given
  // while they are being created.
  MessageSpy fonts({WM_SETFONT});
  ASSERT_TRUE(Open(rtf));
  EXPECT_EQ(WindowText(dialog_), "Information");
  EXPECT_EQ(GetWindow(dialog_, GW_OWNER), owner_.Handle());
  EXPECT_EQ(WindowText(Item(IDC_INFO_BANNER)), "        " SORVANE_TITLE);
  EXPECT_EQ(WindowText(Item(IDC_INFO_CREDITS)), InfoCreditsText());
  EXPECT_EQ(WindowText(Item(IDC_INFO_PUBLISHER_LINK)), "Click to visit Holvard's webpage...");
  EXPECT_EQ(WindowText(Item(IDC_INFO_MAINTAINER_LINK)), "Click here to visit my webpage...");
  EXPECT_EQ(WindowText(Item(IDC_INFO_DONATE)), "For donations...");
  EXPECT_EQ(WindowText(Item(IDCANCEL)), "&Close");

  // The links: flat, focusable again after the fixed state, in one underlined bold font.
  const auto linkFont = reinterpret_cast<HFONT>(LastFont(fonts, Item(IDC_INFO_PUBLISHER_LINK)));
  ASSERT_TRUE(linkFont);
  for (int id : {IDC_INFO_PUBLISHER_LINK, IDC_INFO_MAINTAINER_LINK}) {
    // The links report fixed state 1 and the banner reports 3; this test only checks those values.
    EXPECT_EQ(SendMessageA(Item(id), RRB_GETFIXEDSTATE, 0, 0), 1);
    EXPECT_EQ(SendMessageA(Item(id), RRB_GETFOCUSABLE, 0, 0), 1);
    EXPECT_EQ(LastFont(fonts, Item(id)), reinterpret_cast<WPARAM>(linkFont));
  }
  LOGFONTA link = {};
  GetObjectA(linkFont, sizeof link, &link);
  EXPECT_TRUE(link.lfUnderline);
  EXPECT_EQ(link.lfWeight, FW_BOLD);
  EXPECT_EQ(LastFont(fonts, Item(IDC_INFO_BANNER)),
            reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)));
  EXPECT_EQ(SendMessageA(Item(IDC_INFO_BANNER), RRB_GETFIXEDSTATE, 0, 0), 3);

  // The document: RichEdit, read-only, in focus with nothing selected.
  HWND text = Item(IDC_INFO_TEXT);
  EXPECT_TRUE(IsClass(text, "RichEdit")) << ClassNameOf(text);
  EXPECT_TRUE(GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
  const std::string shown = WindowText(text);
  for (const char* part :
       {"DISCLAIMERS", "MANUAL", "HELPFUL LINKS", "History", "version " SORVANE_VERSION_TEXT})
    EXPECT_NE(shown.find(part), std::string::npos) << part;
  // If the document had been loaded as plain text, its RTF control words would appear, starting
  // with "\rtf".
  EXPECT_EQ(shown.find("\\rtf"), std::string::npos);  // read as RTF, not as text
  // Its addresses are the program's own, as in the plain text.
  const std::string own = "https://sorvane.example/";
  for (size_t at = 0; (at = shown.find("https://", at)) != std::string::npos; at += 8)
    EXPECT_EQ(shown.compare(at, own.size(), own), 0) << shown.substr(at, 40);
  EXPECT_EQ(GetFocus(), text);
  EXPECT_EQ(Selection(text), std::make_pair(0ul, 0ul));
}

TEST_F(InfoDialogTest, TheCreditsFitTheirLabelInTwoLines) {
  ASSERT_TRUE(Open(""));
  HWND credits = Item(IDC_INFO_CREDITS);
  RECT label = {};
  GetClientRect(credits, &label);
  const std::string text = InfoCreditsText();
  WindowDC dc(credits);
  // The dialog's own font is selected into the label's DC so the text is measured the same way the
  // label draws it.
  SelectedObject font(dc.dc(), reinterpret_cast<HGDIOBJ>(SendMessageA(dialog_, WM_GETFONT, 0, 0)));
  // The width is fixed at the label's width and DT_CALCRECT then sets the bottom; with
  // DT_EXTERNALLEADING each line takes tmHeight + tmExternalLeading, so exactly two lines come to
  // twice that sum.
  RECT needed = {0, 0, label.right, 0};
  DrawTextA(dc.dc(), text.c_str(), -1, &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc.dc(), &tm);
  EXPECT_LE(needed.right, label.right);
  EXPECT_EQ(needed.bottom, 2 * (tm.tmHeight + tm.tmExternalLeading)) << "more than two lines";
}

TEST_F(InfoDialogTest, ALongDocumentArrivesWhole) {
  // Far more than RichEdit asks for at a time, so it comes in many pieces.
  std::string rtf = "{\\rtf1\\ansi ";
  // Each line is about 12 to 15 bytes, so the whole document is roughly 40 KB and is read in many
  // callback pieces.
  for (int i = 0; i < 3000; ++i) rtf += "Line " + std::to_string(i) + "\\par\n";
  rtf += "The end.}";
  ASSERT_TRUE(Open(rtf));
  const std::string shown = WindowText(Item(IDC_INFO_TEXT));
  EXPECT_NE(shown.find("Line 2999"), std::string::npos);
  EXPECT_NE(shown.find("The end."), std::string::npos);
  // A second stream starts from the beginning again.
  SendMessageA(Item(IDC_INFO_TEXT), EM_SETREADONLY, FALSE, 0);
  EXPECT_EQ(StreamRtfIn(Item(IDC_INFO_TEXT), rtf), 1);
  // The same text means the second stream read from the start of the string and not from where the
  // first stream stopped.
  EXPECT_EQ(WindowText(Item(IDC_INFO_TEXT)), shown);
}

TEST_F(InfoDialogTest, TabbingBackIntoTheDocumentSelectsNothing) {
  ASSERT_TRUE(Open(ProgramRtf()));
  HWND text = Item(IDC_INFO_TEXT);
  // A selection is made first, so the test can show that moving the focus back clears it.
  SendMessageA(text, EM_SETSEL, 5, 40);
  SetFocus(Item(IDCANCEL));
  // A Tab key-down is built by hand for the control that has the focus and passed to
  // IsDialogMessageA, the way a dialog message loop would handle it.
  MSG tab = {};
  tab.hwnd = GetFocus();
  tab.message = WM_KEYDOWN;
  tab.wParam = VK_TAB;
  ASSERT_TRUE(IsDialogMessageA(dialog_, &tab));
  DrainMessages();
  ASSERT_EQ(GetFocus(), text);
  EXPECT_EQ(Selection(text), std::make_pair(0ul, 0ul));
}

// With an empty RTF string the dialog shows the plain text in an ordinary read-only Edit control.
TEST_F(InfoDialogTest, WithoutAnRtfDocumentThePlainTextShowsOnTheTooltipBackground) {
  ASSERT_TRUE(Open(""));
  HWND text = Item(IDC_INFO_TEXT);
  EXPECT_TRUE(IsClass(text, "Edit")) << ClassNameOf(text);
  EXPECT_EQ(WindowText(text), PlainInfoText());
  EXPECT_TRUE(GetWindowLongA(text, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(GetFocus(), text);

  PixelCapture capture(8, 8);
  // A read-only Edit asks its parent for colours with WM_CTLCOLORSTATIC, so the dialog's answer is
  // checked by sending that message directly with a memory DC.
  const LRESULT brush = SendMessageA(dialog_, WM_CTLCOLORSTATIC,
                                     reinterpret_cast<WPARAM>(capture.Dc()),
                                     reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK)));
  EXPECT_EQ(GetBkColor(capture.Dc()), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(GetTextColor(capture.Dc()), GetSysColor(COLOR_INFOTEXT));
  // Other controls get the dialog's default colours.
  EXPECT_NE(SendMessageA(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(capture.Dc()),
                         reinterpret_cast<LPARAM>(Item(IDCANCEL))),
            brush);
}

TEST_F(InfoDialogTest, EveryLinkAsksFirstAndNoOpensNothing) {
  ASSERT_TRUE(Open(""));
  const struct {
    int id;
    const char* question;
  } links[] = {
      {IDC_INFO_PUBLISHER_LINK, "Would you like to visit the Holvard webpage now?"},
      {IDC_INFO_MAINTAINER_LINK, "Would you like to visit my webpage now?"},
      {IDC_INFO_DONATE,
       "Do you want to show your support for this project and send\r\n"
       "a small donation to the creator/maintainer via PayPal now?"},
  };
  for (const auto& link : links) {
    // A new watcher is made for each link, so Seen holds only the boxes that link raised, each
    // answered No.
    MessageBoxWatcher boxes(IDNO);
    MessageSpy spy({WM_ENABLE});
    PressEnterOn(link.id);
    ASSERT_EQ(boxes.Seen().size(), 1u) << link.id;
    EXPECT_EQ(boxes.Seen()[0].text, link.question);
    EXPECT_EQ(boxes.Seen()[0].caption, "Connect to the Internet?");
    // Disabled while the question was up, enabled again afterwards.
    const auto enables = spy.To(dialog_, WM_ENABLE);
    // Exactly one disable and one enable are expected, in that order, around the question.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_TRUE(IsWindowEnabled(dialog_));
    EXPECT_TRUE(IsWindow(dialog_));
  }
}

// Points Wine's browser hand-off at a script that writes the address it gets into a file, and
// puts the previous setting back at the end.
class BrowserStub {
 public:
  explicit BrowserStub(const ScratchFolder& folder) : folder_(folder) {
    const std::string& path = folder.Path();
    if (path.size() < 3 || (path[0] != 'Z' && path[0] != 'z') || path[1] != ':') return;
    unixFolder_ = path.substr(2);
    for (char& c : unixFolder_)
      if (c == '\\') c = '/';
    // The script writes to opened.tmp and then renames it, so opened.txt appears only when the
    // address has been fully written.
    folder.Write("browser.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + unixFolder_ +
                                   "opened.tmp' && mv '" + unixFolder_ + "opened.tmp' '" +
                                   unixFolder_ + "opened.txt'\n");
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      return;
    char previous[1024] = {};
    // One byte is held back, so the buffer always ends with the zero it was filled with, even when
    // the stored value fills all the space it is allowed.
    DWORD size = sizeof previous - 1;
    hadPrevious_ = RegQueryValueExA(key_, "Browsers", nullptr, nullptr,
                                    reinterpret_cast<BYTE*>(previous), &size) == ERROR_SUCCESS;
    previous_ = previous;
    const std::string stub = "/bin/sh " + unixFolder_ + "browser.sh";
    // The size includes the terminating zero of the REG_SZ string.
    ready_ = RegSetValueExA(key_, "Browsers", 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(stub.c_str()),
                            static_cast<DWORD>(stub.size() + 1)) == ERROR_SUCCESS;
  }
  ~BrowserStub() {
    // A null key means the setting was never touched, so there is nothing to put back; if there
    // was no earlier value, the one added here is deleted.
    if (!key_) return;
    if (hadPrevious_)
      RegSetValueExA(key_, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(previous_.c_str()),
                     static_cast<DWORD>(previous_.size() + 1));
    else
      RegDeleteValueA(key_, "Browsers");
    RegCloseKey(key_);
  }
  bool Ready() const { return ready_; }
  // The address the stub was started with, waiting for it a while; "" when it never came.
  std::string Opened() const {
    // The loop waits up to 200 × 50 ms, which is 10 seconds, for the script's file.
    for (int i = 0; i < 200 && !folder_.Exists("opened.txt"); ++i) Sleep(50);
    return folder_.Read("opened.txt");
  }

 private:
  const ScratchFolder& folder_;
  std::string unixFolder_;
  HKEY key_ = nullptr;
  bool hadPrevious_ = false;
  std::string previous_;
  bool ready_ = false;
};

TEST_F(InfoDialogTest, YesHandsTheProgramsOwnAddressToTheBrowser) {
  BrowserStub browser(*folder_);
  // Without a working stub the browser hand-off cannot be observed, so the test is skipped and
  // does not fail.
  if (!browser.Ready()) GTEST_SKIP() << "the scratch folder has no Unix path on drive Z:";
  ASSERT_TRUE(Open(""));
  MessageBoxWatcher boxes(IDYES);
  PressEnterOn(IDC_INFO_MAINTAINER_LINK);
  EXPECT_EQ(browser.Opened(), kMaintainerAddress);
  // A second box would be a message that the hand-off failed.
  ASSERT_EQ(boxes.Seen().size(), 1u);  // the question only: no "No web-browser found!"
  EXPECT_TRUE(IsWindowEnabled(dialog_));
}

TEST_F(InfoDialogTest, AnAddressOfAnyOtherOriginIsNeverOpened) {
  BrowserStub browser(*folder_);
  if (!browser.Ready()) GTEST_SKIP() << "the scratch folder has no Unix path on drive Z:";
  MessageBoxWatcher boxes(IDYES);
  // Both calls still ask the question, which is answered Yes, yet neither an address from another
  // origin nor a program name may reach the browser script.
  OpenWebPage(nullptr, "https://elsewhere.example/", "Go?");
  OpenWebPage(nullptr, "notepad.exe", "Go?");
  EXPECT_EQ(boxes.Seen().size(), 2u);
  // Nothing can be waited for here, so the test sleeps for a fixed time before it checks that no
  // file appeared.
  Sleep(1500);  // long enough for a hand-off that should not happen
  EXPECT_FALSE(folder_->Exists("opened.txt"));
}

TEST_F(InfoDialogTest, EachOpeningMakesAndDeletesItsOwnLinkFont) {
  for (int round = 0; round < 2; ++round) {
    MessageSpy fonts({WM_SETFONT});
    ASSERT_TRUE(Open(""));
    const auto font = reinterpret_cast<HFONT>(LastFont(fonts, Item(IDC_INFO_MAINTAINER_LINK)));
    ASSERT_TRUE(font);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    Close();
    EXPECT_FALSE(IsWindow(dialog_));
    // GetObjectType returns 0 for a handle that is no longer a valid GDI object, which shows that
    // closing the dialog deleted the font made for that opening.
    EXPECT_EQ(GetObjectType(font), 0u) << "round " << round;
  }
}

// In the real main window, through the Info button.
class InfoInMainWindow : public DialogTest {};

TEST_F(InfoInMainWindow, TheInfoButtonShowsTheProgramsDocumentModally) {
  ASSERT_TRUE(StartShown());
  // The callback runs while the dialog is modal and has to close it itself, which it does here
  // with Close.
  WhileRunFromButton(IDC_INFO, "Information", [&](HWND dialog) {
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main_);
    HWND text = GetDlgItem(dialog, IDC_INFO_TEXT);
    EXPECT_TRUE(IsClass(text, "RichEdit")) << ClassNameOf(text);
    EXPECT_NE(WindowText(text).find("HELPFUL LINKS"), std::string::npos);
    Click(dialog, IDCANCEL);
  });
  // Once the modal run has returned, no window captioned "Information" may be left on this thread.
  EXPECT_FALSE(ThreadWindow("Information"));
}

TEST_F(InfoInMainWindow, TheInfoButtonRunsItModallyAndFocusesTheQueryAfterwards) {
  ASSERT_TRUE(StartShown());
  // RunFromButton also checks that the main window was disabled during the run and that the query
  // box has the focus afterwards.
  RunFromButton(IDC_INFO, "Information");
}

}  // namespace
}  // namespace sorvane::testing
