// The "Configure..." dialog: what it shows of the values it is given, how the font lists fill,
// what OK hands to its host and what Cancel does not; then in the real main window, what the
// main window makes of OK and Cancel, and running it from the Cfg button.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "controls/edit/edm32edit.h"
#include "dialog_fixture.h"
#include "dialogs/config_dialog.h"
#include "ui/control_ids.h"
#include "win_test_support.h"

namespace sorvane::testing {
namespace {

// Searches the whole list for an exact, case-sensitive match; an empty list gives false.
bool Has(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The size list a TrueType face is expected to offer, fifteen entries, compared string for string.
// One-digit sizes carry a leading space, so a test must look for " 9" and not "9".
const std::vector<std::string> kScalableSizes = {" 8", " 9", "10", "11", "12", "14", "16", "18",
                                                 "20", "22", "24", "26", "28", "32", "36"};

// The dialog's controls, driven as the user would.
class ConfigControls {
 public:
  // Keeps only the dialog's handle and never destroys it; the fixture's TearDown or a click on OK
  // or Cancel ends the window.
  explicit ConfigControls(HWND dialog) : dialog_(dialog) {}
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  // CheckDlgButton sets the state without sending BN_CLICKED, so the dialog sees the change only
  // when it reads its boxes, as on OK. Where a test needs the dialog to react at once, it sends
  // BM_CLICK instead.
  void Tick(int id, bool on) const {
    CheckDlgButton(dialog_, id, on ? BST_CHECKED : BST_UNCHECKED);
  }
  // Picks FACE in the font list as a click on it would.
  void ChooseFace(const std::string& face) const {
    // CB_SELECTSTRING with -1 searches the whole list for an item beginning with the string,
    // case-insensitively, and selects it without notifying the dialog.
    HWND fonts = Item(IDC_CFG_FONT);
    SendMessageA(fonts, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(face.c_str()));
    // A fatal assertion here returns only from this helper, so the test goes on and fails later on
    // what it checks.
    ASSERT_EQ(ComboSelection(fonts), face);
    // A selection made by message sends no notification, so CBN_SELENDOK is sent by hand to make
    // the dialog react as it does to a click and refill the size list for the new face.
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_CFG_FONT, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(fonts));
  }
  // No notification follows, so the size takes effect only when the dialog reads it. The match is
  // by prefix: "14" picks the first item starting with "14", and CB_ERR means no item did.
  void ChooseSize(const char* size) const {
    ASSERT_NE(SendMessageA(Item(IDC_CFG_SIZE), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(size)),
              CB_ERR);
  }
  // Sends BN_CLICKED straight to the dialog and then drains the queue, so anything OK or Cancel
  // posts, such as the window's destruction, is done before the test checks.
  void Click(int id) const {
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(id)));
    DrainMessages();
  }
  // The dialog's own tooltip control.
  HWND ToolTip() const {
    // Yields null unless exactly one tooltip window is owned by the dialog, so a second or a
    // missing one fails the test instead of being picked at random.
    const std::vector<HWND> tips = OwnedWindows(dialog_, TOOLTIPS_CLASSA);
    return tips.size() == 1 ? tips.front() : nullptr;
  }

 private:
  HWND dialog_;
};

// Records what OK hands over.
class RecordingHost : public ConfigDialogHost {
 public:
  // Each call appends to both vectors, so index i of applied and of fontChanges describes the same
  // call.
  void Apply(const ConfigValues& values, bool fontChanged) override {
    applied.push_back(values);
    fontChanges.push_back(fontChanged);
  }
  std::vector<ConfigValues> applied;
  std::vector<bool> fontChanges;
};

ConfigValues Values(bool gridLines, bool wordWrap, bool ping, bool toolTips, const char* face,
                    int size) {
  ConfigValues v;
  v.gridLines = gridLines;
  v.wordWrap = wordWrap;
  v.ping = ping;
  v.toolTips = toolTips;
  v.fontName = face;
  v.fontSize = size;
  return v;
}

class ConfigDialogTest : public ::testing::Test {
 protected:
  // OK and Cancel have already destroyed the dialog, hence the IsWindow check before destroying
  // one a test left open.
  void TearDown() override {
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DrainMessages();
  }
  ConfigControls Open(const ConfigValues& values) {
    // The dialog is created with the fixture's owner window and host_, and the queue is drained
    // before the test inspects the controls.
    dialog_ = CreateConfigDialog(owner_.Handle(), values, host_);
    DrainMessages();
    EXPECT_TRUE(dialog_);
    return ConfigControls(dialog_);
  }

  HostWindow owner_{"Owner", 30, 30, 600, 400};
  RecordingHost host_;
  HWND dialog_ = nullptr;
};

TEST_F(ConfigDialogTest, ShowsTheValuesWithCancelFocused) {
  const ConfigControls c = Open(Values(true, false, true, false, "Courier New", 12));
  EXPECT_EQ(WindowText(dialog_), "Configure...");
  EXPECT_EQ(GetWindow(dialog_, GW_OWNER), owner_.Handle());
  EXPECT_EQ(GetFocus(), c.Item(IDCANCEL));
  const struct {
    int id;
    const char* caption;
    UINT checked;
  } boxes[] = {
      {IDC_CFG_GRIDLINES, "Show Grid-lines  (Ctrl+G) ", BST_CHECKED},
      {IDC_CFG_WORDWRAP, "Wordwrap  (Ctrl+W) ", BST_UNCHECKED},
      {IDC_CFG_PING, "Ping when search is done ", BST_CHECKED},
      {IDC_CFG_TOOLTIPS, "Show tooltips ", BST_UNCHECKED},
  };
  // The captions are compared exactly, trailing spaces included, along with each box's check
  // state.
  for (const auto& b : boxes) {
    EXPECT_EQ(WindowText(c.Item(b.id)), b.caption);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, b.id), b.checked) << b.caption;
  }
  EXPECT_EQ(WindowText(c.Item(IDC_CFG_EDITOR_GROUP)), "Editor");
  EXPECT_EQ(WindowText(c.Item(IDC_CFG_GENERAL_GROUP)), "General");
  EXPECT_EQ(WindowText(c.Item(IDOK)), "&Ok");
  EXPECT_EQ(WindowText(c.Item(IDCANCEL)), "&Cancel");

  // Only fixed-pitch faces, the given face chosen, its sizes listed with 12 chosen.
  const auto faces = ComboItems(c.Item(IDC_CFG_FONT));
  EXPECT_TRUE(Has(faces, "Courier New"));
  EXPECT_TRUE(Has(faces, "Fixedsys"));
  EXPECT_FALSE(Has(faces, "MS Sans Serif"));
  EXPECT_FALSE(Has(faces, "Tahoma"));
  EXPECT_EQ(ComboSelection(c.Item(IDC_CFG_FONT)), "Courier New");
  EXPECT_EQ(ComboItems(c.Item(IDC_CFG_SIZE)), kScalableSizes);
  EXPECT_EQ(ComboSelection(c.Item(IDC_CFG_SIZE)), "12");

  // Its own tooltips: four tools on a popup the dialog owns, off as the values say.
  HWND tip = c.ToolTip();
  ASSERT_TRUE(tip);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 4);
  TOOLINFOA tool = {};
  // The version-1 size is the smallest the tooltip control accepts. With TTF_IDISHWND the tool is
  // found by the control's window handle, which goes in uId.
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = dialog_;
  tool.uId = reinterpret_cast<UINT_PTR>(c.Item(IDC_CFG_SIZE));
  char text[80] = {};
  tool.lpszText = text;
  // TTM_GETTEXTA copies the tool's text into the 80-byte buffer set in lpszText.
  SendMessageA(tip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, " Select editor font size... ");
}

TEST_F(ConfigDialogTest, AnotherFaceRefillsTheSizeList) {
  const ConfigControls c = Open(Values(false, false, false, false, "Courier New", 9));
  // A raster face offers only its own sizes from 8 points up.
  c.ChooseFace("Fixedsys");
  const auto raster = ComboItems(c.Item(IDC_CFG_SIZE));
  ASSERT_FALSE(raster.empty());
  EXPECT_LT(raster.size(), kScalableSizes.size());
  for (const std::string& size : raster) EXPECT_GE(std::stoi(size), 8) << size;
  // The size given when opening, 9, stays chosen when the raster face offers " 9"; otherwise the
  // first size offered is chosen.
  EXPECT_EQ(ComboSelection(c.Item(IDC_CFG_SIZE)), Has(raster, " 9") ? " 9" : raster.front());
  // Back to a TrueType face: exactly the fifteen sizes.
  c.ChooseFace("Courier New");
  EXPECT_EQ(ComboItems(c.Item(IDC_CFG_SIZE)), kScalableSizes);
  // The fifteen sizes come back, and " 9" is chosen again after the round trip through the raster
  // face.
  EXPECT_EQ(ComboSelection(c.Item(IDC_CFG_SIZE)), " 9");
}

TEST_F(ConfigDialogTest, OkHandsTheChoicesToTheHostOnceAndCloses) {
  struct Case {
    const char* what;
    ConfigValues opened;
    std::function<void(const ConfigControls&)> act;
    ConfigValues handed;
    bool fontChanged;
  };
  // Each case opens a fresh dialog with the given values, applies its action, clicks OK and
  // expects one call to Apply with the listed values and font flag. A face or size change sets the
  // flag; checkboxes alone do not.
  const Case cases[] = {
      {"nothing changed", Values(true, false, true, false, "Courier New", 12),
       [](const ConfigControls&) {}, Values(true, false, true, false, "Courier New", 12),
       false},
      {"every box flipped", Values(true, false, true, false, "Courier New", 12),
       [](const ConfigControls& c) {
         c.Tick(IDC_CFG_GRIDLINES, false);
         c.Tick(IDC_CFG_WORDWRAP, true);
         c.Tick(IDC_CFG_PING, false);
         c.Tick(IDC_CFG_TOOLTIPS, true);
       },
       Values(false, true, false, true, "Courier New", 12), false},
      {"another face", Values(false, false, false, false, "Courier New", 9),
       [](const ConfigControls& c) { c.ChooseFace("Fixedsys"); },
       Values(false, false, false, false, "Fixedsys", 9), true},
      {"another size", Values(false, false, false, false, "Courier New", 9),
       [](const ConfigControls& c) { c.ChooseSize("14"); },
       Values(false, false, false, false, "Courier New", 14), true},
      // Nothing chosen yet: the default face and size are shown, and taken as they are.
      {"no font yet", Values(false, false, false, false, "", 0), [](const ConfigControls&) {},
       Values(false, false, false, false, "Courier New", 9), false},
  };
  for (const Case& k : cases) {
    // Clears the records of the previous case so that exactly one Apply can be counted.
    host_ = RecordingHost();
    const ConfigControls c = Open(k.opened);
    k.act(c);
    // The tooltip is found before OK, because once the dialog is gone OwnedWindows could not find
    // it; this lets the test check it was destroyed with the dialog.
    const HWND tip = c.ToolTip();
    c.Click(IDOK);
    EXPECT_FALSE(IsWindow(dialog_)) << k.what;
    EXPECT_FALSE(IsWindow(tip)) << k.what;
    ASSERT_EQ(host_.applied.size(), 1u) << k.what;
    const ConfigValues& v = host_.applied[0];
    EXPECT_EQ(v.gridLines, k.handed.gridLines) << k.what;
    EXPECT_EQ(v.wordWrap, k.handed.wordWrap) << k.what;
    EXPECT_EQ(v.ping, k.handed.ping) << k.what;
    EXPECT_EQ(v.toolTips, k.handed.toolTips) << k.what;
    EXPECT_EQ(v.fontName, k.handed.fontName) << k.what;
    EXPECT_EQ(v.fontSize, k.handed.fontSize) << k.what;
    EXPECT_EQ(host_.fontChanges[0], k.fontChanged) << k.what;
  }
}

TEST_F(ConfigDialogTest, CancelHandsNothingOverButSwitchesItsOwnTooltipsAtOnce) {
  const ConfigControls c = Open(Values(false, false, false, false, "Courier New", 9));
  HWND tip = c.ToolTip();
  MessageSpy spy({TTM_ACTIVATE});
  // BM_CLICK sends the click notification, so the dialog switches its tooltips at once. Since the
  // values opened with tooltips off, the one TTM_ACTIVATE carries TRUE.
  SendMessageA(c.Item(IDC_CFG_TOOLTIPS), BM_CLICK, 0, 0);
  c.Tick(IDC_CFG_GRIDLINES, true);
  c.ChooseFace("Fixedsys");
  c.Click(IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_TRUE(host_.applied.empty());
  const auto own = spy.To(tip, TTM_ACTIVATE);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(ConfigDialogTest, FontItemsAreHighlightedOnlyInTheListAndIgnoredWithoutAnItem) {
  const ConfigControls c = Open(Values(false, false, false, false, "Courier New", 9));
  HWND fonts = c.Item(IDC_CFG_FONT);
  const struct {
    UINT itemId, action, state;
    COLORREF back;  // CLR_INVALID: nothing drawn
  } cases[] = {
      {0, ODA_DRAWENTIRE, 0, GetSysColor(COLOR_WINDOW)},
      {0, ODA_SELECT, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT)},
      {0, ODA_DRAWENTIRE, ODS_SELECTED | ODS_COMBOBOXEDIT, GetSysColor(COLOR_WINDOW)},
      {0, ODA_FOCUS, ODS_SELECTED, CLR_INVALID},
      {static_cast<UINT>(-1), ODA_DRAWENTIRE, 0, CLR_INVALID},
  };
  for (const auto& k : cases) {
    // The capture is prefilled with RGB(1, 2, 3), a colour no case draws, so finding it at the
    // sampled pixel means the dialog drew nothing there.
    PixelCapture capture(120, 20, RGB(1, 2, 3));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = IDC_CFG_FONT;
    item.itemID = k.itemId;
    item.itemAction = k.action;
    item.itemState = k.state;
    item.hwndItem = fonts;
    item.hDC = capture.Dc();
    item.rcItem = {0, 0, 120, 20};
    // The DC's font before drawing, to check that the dialog puts it back after drawing the item
    // in its own font.
    const HGDIOBJ font = GetCurrentObject(capture.Dc(), OBJ_FONT);
    SendMessageA(dialog_, WM_DRAWITEM, IDC_CFG_FONT, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(capture.At(118, 1), k.back == CLR_INVALID ? RGB(1, 2, 3) : k.back)
        << "action " << k.action << " state " << k.state;
    // The item's own font is gone from the DC again.
    EXPECT_EQ(GetCurrentObject(capture.Dc(), OBJ_FONT), font);
  }
}

// In the real main window, through the Cfg button.
class ConfigInMainWindow : public DialogTest {
 protected:
  // Runs the dialog from the Cfg button, lets ACT work its controls, then clicks CLOSER.
  void Run(const std::function<void(const ConfigControls&)>& act, int closer) {
    // The Cfg button's command starts a modal loop; ACT runs inside it, once the dialog with this
    // caption exists.
    WhileRunFromButton(IDC_CONFIG, "Configure...", [&](HWND dialog) {
      ASSERT_TRUE(dialog);
      const ConfigControls c(dialog);
      act(c);
      c.Click(closer);
    });
    // No window with the dialog's caption may remain on the thread once the modal loop returns.
    EXPECT_FALSE(ThreadWindow("Configure..."));
  }
  int Redisplays(const MessageSpy& spy) const {
    // Each time the message is shown again, the status text is set, so WM_SETTEXT to the status
    // window counts redisplays.
    return static_cast<int>(spy.To(Status(), WM_SETTEXT).size());
  }
};

TEST_F(ConfigInMainWindow, OkWithoutChangesReappliesButKeepsTheFontAndSaves) {
  StartWithMessage();
  // The settings file is emptied first, so the font values read back afterwards must have been
  // written by this OK.
  folder_->Write("Sorvane.ini", "");
  MessageSpy spy({WM_SETFONT, WM_SETTEXT, EDM_SETWORDWRAP, EDM_SETGRIDLINES, TTM_ACTIVATE});
  Run([](const ConfigControls&) {}, IDOK);
  EXPECT_EQ(spy.To(Viewer(), EDM_SETWORDWRAP).size(), 1u);
  EXPECT_EQ(spy.To(Viewer(), EDM_SETGRIDLINES).size(), 1u);
  EXPECT_EQ(spy.To(MainToolTip(), TTM_ACTIVATE).size(), 1u);
  // The face and size are unchanged, so the viewer gets no new font and the message is not shown
  // again, while the other options are reapplied once each.
  EXPECT_TRUE(spy.To(Viewer(), WM_SETFONT).empty());
  EXPECT_EQ(Redisplays(spy), 0);
  EXPECT_EQ(IniValue("Program", "FontName"), "Courier New");
  EXPECT_EQ(IniValue("Program", "FontSize"), "9");
}

TEST_F(ConfigInMainWindow, OkAppliesEveryOptionAndSavesIt) {
  StartWithMessage();
  // Measured before OK, so a changed line height afterwards shows the new face really reached the
  // viewer.
  const LRESULT lineHeight = SendMessageA(Viewer(), EDM_GETLINEHEIGHT, 0, 0);
  MessageSpy spy({WM_SETFONT, WM_SETTEXT, TTM_ACTIVATE});
  Run(
      [](const ConfigControls& c) {
        c.Tick(IDC_CFG_GRIDLINES, true);
        c.Tick(IDC_CFG_WORDWRAP, true);
        c.Tick(IDC_CFG_PING, true);
        c.Tick(IDC_CFG_TOOLTIPS, true);
        c.ChooseFace("Fixedsys");
      },
      IDOK);
  EXPECT_EQ(SendMessageA(Viewer(), EDM_GETGRIDLINES, 0, 0), 1);
  EXPECT_EQ(SendMessageA(Viewer(), EDM_GETWORDWRAP, 0, 0), 1);
  EXPECT_EQ(SendMessageA(WordWrapBox(), BM_GETCHECK, 0, 0), BST_CHECKED);
  const auto activations = spy.To(MainToolTip(), TTM_ACTIVATE);
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(spy.To(Viewer(), WM_SETFONT).size(), 1u);
  EXPECT_NE(SendMessageA(Viewer(), EDM_GETLINEHEIGHT, 0, 0), lineHeight);
  // Word wrap switched on and a new face: the message is shown again for each.
  EXPECT_EQ(Redisplays(spy), 2);
  for (const char* key : {"GridLines", "WordWrap", "Ping", "ToolTips"})
    EXPECT_NE(IniValue("Program", key), "0") << key;
  EXPECT_EQ(IniValue("Program", "FontName"), "Fixedsys");
}

TEST_F(ConfigInMainWindow, OnlyANewSizeWithWordWrapOnShowsTheMessageOnce) {
  // Word wrap starts on, so only the font change calls for showing the message again: exactly one
  // redisplay.
  StartWithMessage(true);
  MessageSpy spy({WM_SETFONT, WM_SETTEXT});
  Run([](const ConfigControls& c) { c.ChooseSize("14"); }, IDOK);
  EXPECT_EQ(spy.To(Viewer(), WM_SETFONT).size(), 1u);
  EXPECT_EQ(Redisplays(spy), 1);
  EXPECT_EQ(IniValue("Program", "FontSize"), "14");
}

TEST_F(ConfigInMainWindow, CancelLeavesTheViewerTheTooltipsAndTheSettingsAlone) {
  StartWithMessage();
  // The whole settings text is kept so Cancel can be shown to have written nothing.
  const std::string ini = Ini();
  MessageSpy spy({TTM_ACTIVATE, WM_SETFONT, EDM_SETGRIDLINES});
  HWND mainTip = MainToolTip();
  Run(
      [](const ConfigControls& c) {
        SendMessageA(c.Item(IDC_CFG_TOOLTIPS), BM_CLICK, 0, 0);
        c.Tick(IDC_CFG_GRIDLINES, true);
        c.ChooseSize("10");
        c.ChooseFace("Fixedsys");
      },
      IDCANCEL);
  EXPECT_TRUE(spy.To(mainTip, TTM_ACTIVATE).empty());
  EXPECT_TRUE(spy.To(Viewer(), WM_SETFONT).empty());
  EXPECT_TRUE(spy.To(Viewer(), EDM_SETGRIDLINES).empty());
  EXPECT_EQ(SendMessageA(Viewer(), EDM_GETGRIDLINES, 0, 0), 0);
  EXPECT_EQ(Ini(), ini);  // not saved
  // Nor changed in memory: closing writes the settings as they were.
  Close();
  EXPECT_EQ(IniValue("Program", "GridLines"), "0");
  EXPECT_EQ(IniValue("Program", "FontName"), "Courier New");
  EXPECT_EQ(IniValue("Program", "FontSize"), "9");
}

TEST_F(ConfigInMainWindow, TheCfgButtonRunsItModallyAndFocusesTheQueryAfterwards) {
  StartWithMessage();
  // RunFromButton checks that the main window is disabled while the dialog runs, closes it with
  // Escape and expects the main window enabled again with focus in the query edit.
  RunFromButton(IDC_CONFIG, "Configure...");
}

}  // namespace
}  // namespace sorvane::testing
