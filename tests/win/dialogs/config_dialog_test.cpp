// The "Configure..." dialog in the real main window: what it shows, how the font lists fill,
// what OK applies and saves, what Cancel leaves alone, and running it from the Cfg button.
#include <windows.h>
#include <commctrl.h>

#include "app/app_state.h"
#include "ui/control_ids.h"
#include "controls/edit/edm32edit.h"
#include "dialog_fixture.h"
#include "dialogs/config_dialog.h"

namespace sorvane::testing {
namespace {

std::vector<std::string> Items(HWND combo) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::string Chosen(HWND combo) {
  const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) return "<none>";
  char text[64] = {};
  SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
  return text;
}

bool Has(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

const std::vector<std::string> kScalableSizes = {" 8", " 9", "10", "11", "12", "14", "16", "18",
                                                 "20", "22", "24", "26", "28", "32", "36"};

class ConfigDialog : public DialogTest {
 protected:
  void TearDown() override {
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DialogTest::TearDown();
  }
  HWND Open() {
    dialog_ = CreateConfigDialog(main_);
    DrainMessages();
    return dialog_;
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  void Tick(int id, bool on) {
    CheckDlgButton(dialog_, id, on ? BST_CHECKED : BST_UNCHECKED);
  }
  // Picks ITEM in the font list as a click on it would.
  void ChooseFace(const std::string& face) {
    HWND fonts = Item(IDC_CFG_FONT);
    SendMessageA(fonts, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(face.c_str()));
    ASSERT_EQ(Chosen(fonts), face);
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_CFG_FONT, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(fonts));
  }
  void ChooseSize(const char* size) {
    ASSERT_NE(SendMessageA(Item(IDC_CFG_SIZE), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(size)),
              CB_ERR);
  }
  int Redisplays(const MessageSpy& spy) const {
    return static_cast<int>(spy.To(g_app.Status, WM_SETTEXT).size());
  }
  HWND dialog_ = nullptr;
};

TEST_F(ConfigDialog, ShowsTheSettingsWithCancelFocused) {
  WriteIni("[Program]\r\nGridLines=1\r\nPing=1\r\nToolTips=0\r\nFontName=Courier New\r\n"
           "FontSize=12\r\n");
  ASSERT_TRUE(StartShown());
  ASSERT_TRUE(Open());
  EXPECT_EQ(WindowText(dialog_), "Configure...");
  EXPECT_EQ(GetWindow(dialog_, GW_OWNER), main_);
  EXPECT_EQ(GetFocus(), Item(IDCANCEL));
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
  for (const auto& b : boxes) {
    EXPECT_EQ(WindowText(Item(b.id)), b.caption);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, b.id), b.checked) << b.caption;
  }
  EXPECT_EQ(WindowText(Item(IDC_CFG_EDITOR_GROUP)), "Editor");
  EXPECT_EQ(WindowText(Item(IDC_CFG_GENERAL_GROUP)), "General");
  EXPECT_EQ(WindowText(Item(IDOK)), "&Ok");
  EXPECT_EQ(WindowText(Item(IDCANCEL)), "&Cancel");

  // Only fixed-pitch faces, the settings' face chosen, its sizes listed with 12 chosen.
  const auto faces = Items(Item(IDC_CFG_FONT));
  EXPECT_TRUE(Has(faces, "Courier New"));
  EXPECT_TRUE(Has(faces, "Fixedsys"));
  EXPECT_FALSE(Has(faces, "MS Sans Serif"));
  EXPECT_FALSE(Has(faces, "Tahoma"));
  EXPECT_EQ(Chosen(Item(IDC_CFG_FONT)), "Courier New");
  EXPECT_EQ(Items(Item(IDC_CFG_SIZE)), kScalableSizes);
  EXPECT_EQ(Chosen(Item(IDC_CFG_SIZE)), "12");

  // Its own tooltips: four tools on a popup the dialog owns.
  ASSERT_TRUE(ConfigToolTip);
  EXPECT_EQ(GetWindow(ConfigToolTip, GW_OWNER), dialog_);
  EXPECT_EQ(SendMessageA(ConfigToolTip, TTM_GETTOOLCOUNT, 0, 0), 4);
  TOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = dialog_;
  tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_CFG_SIZE));
  char tip[80] = {};
  tool.lpszText = tip;
  SendMessageA(ConfigToolTip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(tip, " Select editor font size... ");
}

TEST_F(ConfigDialog, AnotherFaceRefillsTheSizeList) {
  ASSERT_TRUE(StartShown());
  ASSERT_TRUE(Open());
  // A raster face offers only its own sizes from 8 points up.
  ChooseFace("Fixedsys");
  const auto raster = Items(Item(IDC_CFG_SIZE));
  ASSERT_FALSE(raster.empty());
  EXPECT_LT(raster.size(), kScalableSizes.size());
  for (const std::string& size : raster) EXPECT_GE(std::stoi(size), 8) << size;
  EXPECT_EQ(Chosen(Item(IDC_CFG_SIZE)), Has(raster, " 9") ? " 9" : raster.front());
  // Back to a TrueType face: exactly the fifteen sizes.
  ChooseFace("Courier New");
  EXPECT_EQ(Items(Item(IDC_CFG_SIZE)), kScalableSizes);
  EXPECT_EQ(Chosen(Item(IDC_CFG_SIZE)), " 9");
}

TEST_F(ConfigDialog, OkWithoutChangesReappliesButKeepsTheFontAndSaves) {
  StartWithMessage();
  ASSERT_TRUE(Open());
  folder_->Write("Sorvane.ini", "");
  MessageSpy spy({WM_SETFONT, WM_SETTEXT, EDM_SETWORDWRAP, EDM_SETGRIDLINES, TTM_ACTIVATE});
  Click(dialog_, IDOK);
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_EQ(ConfigToolTip, nullptr);
  EXPECT_EQ(spy.To(g_app.Viewer, EDM_SETWORDWRAP).size(), 1u);
  EXPECT_EQ(spy.To(g_app.Viewer, EDM_SETGRIDLINES).size(), 1u);
  EXPECT_EQ(spy.To(g_app.TooltipWindow, TTM_ACTIVATE).size(), 1u);
  EXPECT_TRUE(spy.To(g_app.Viewer, WM_SETFONT).empty());
  EXPECT_EQ(Redisplays(spy), 0);
  EXPECT_EQ(IniValue("Program", "FontName"), "Courier New");
  EXPECT_EQ(IniValue("Program", "FontSize"), "9");
}

TEST_F(ConfigDialog, OkAppliesEveryOptionAndSavesIt) {
  StartWithMessage();
  ASSERT_TRUE(Open());
  Tick(IDC_CFG_GRIDLINES, true);
  Tick(IDC_CFG_WORDWRAP, true);
  Tick(IDC_CFG_PING, true);
  Tick(IDC_CFG_TOOLTIPS, true);
  ChooseFace("Fixedsys");
  const LRESULT lineHeight = SendMessageA(g_app.Viewer, EDM_GETLINEHEIGHT, 0, 0);
  MessageSpy spy({WM_SETFONT, WM_SETTEXT, TTM_ACTIVATE});
  Click(dialog_, IDOK);
  const Settings& s = g_app.Settings;
  EXPECT_EQ(s.GridLines, 1);
  EXPECT_EQ(s.WordWrap, 1);
  EXPECT_EQ(s.Ping, 1);
  EXPECT_EQ(s.ToolTips, 1);
  EXPECT_EQ(s.FontName, "Fixedsys");
  EXPECT_EQ(SendMessageA(g_app.Viewer, EDM_GETGRIDLINES, 0, 0), 1);
  EXPECT_EQ(SendMessageA(g_app.Viewer, EDM_GETWORDWRAP, 0, 0), 1);
  EXPECT_EQ(SendMessageA(g_app.WordWrapBox, BM_GETCHECK, 0, 0), BST_CHECKED);
  const auto activations = spy.To(g_app.TooltipWindow, TTM_ACTIVATE);
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(spy.To(g_app.Viewer, WM_SETFONT).size(), 1u);
  EXPECT_NE(SendMessageA(g_app.Viewer, EDM_GETLINEHEIGHT, 0, 0), lineHeight);
  // Word wrap switched on and a new face: the message is shown again for each.
  EXPECT_EQ(Redisplays(spy), 2);
  for (const char* key : {"GridLines", "WordWrap", "Ping", "ToolTips"})
    EXPECT_NE(IniValue("Program", key), "0") << key;
  EXPECT_EQ(IniValue("Program", "FontName"), "Fixedsys");
}

TEST_F(ConfigDialog, OnlyANewSizeWithWordWrapOnShowsTheMessageOnce) {
  StartWithMessage(true);
  ASSERT_TRUE(Open());
  ChooseSize("14");
  MessageSpy spy({WM_SETFONT, WM_SETTEXT});
  Click(dialog_, IDOK);
  EXPECT_EQ(g_app.Settings.FontSize, 14);
  EXPECT_EQ(spy.To(g_app.Viewer, WM_SETFONT).size(), 1u);
  EXPECT_EQ(Redisplays(spy), 1);
  EXPECT_EQ(IniValue("Program", "FontSize"), "14");
}

TEST_F(ConfigDialog, CancelKeepsEverythingButItsOwnTooltipSwitch) {
  StartWithMessage();
  ASSERT_TRUE(Open());
  const std::string ini = Ini();
  const int32_t tips = g_app.Settings.ToolTips;
  MessageSpy spy({TTM_ACTIVATE, WM_SETFONT, EDM_SETGRIDLINES});
  SendMessageA(Item(IDC_CFG_TOOLTIPS), BM_CLICK, 0, 0);  // switches the dialog's tips at once
  const HWND ownTips = ConfigToolTip;
  Tick(IDC_CFG_GRIDLINES, true);
  ChooseSize("10");
  ChooseFace("Fixedsys");
  Click(dialog_, IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog_));
  const auto own = spy.To(ownTips, TTM_ACTIVATE);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].wParam, static_cast<WPARAM>(tips ? FALSE : TRUE));
  EXPECT_TRUE(spy.To(g_app.TooltipWindow, TTM_ACTIVATE).empty());
  EXPECT_TRUE(spy.To(g_app.Viewer, WM_SETFONT).empty());
  EXPECT_TRUE(spy.To(g_app.Viewer, EDM_SETGRIDLINES).empty());
  EXPECT_EQ(g_app.Settings.ToolTips, tips);
  EXPECT_EQ(g_app.Settings.GridLines, 0);
  EXPECT_EQ(g_app.Settings.FontName, "Courier New");
  EXPECT_EQ(g_app.Settings.FontSize, 9);
  EXPECT_EQ(Ini(), ini);
}

TEST_F(ConfigDialog, FontItemsAreHighlightedOnlyInTheListAndIgnoredWithoutAnItem) {
  ASSERT_TRUE(StartShown());
  ASSERT_TRUE(Open());
  HWND fonts = Item(IDC_CFG_FONT);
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
  for (const auto& c : cases) {
    PixelCapture capture(120, 20, RGB(1, 2, 3));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = IDC_CFG_FONT;
    item.itemID = c.itemId;
    item.itemAction = c.action;
    item.itemState = c.state;
    item.hwndItem = fonts;
    item.hDC = capture.Dc();
    item.rcItem = {0, 0, 120, 20};
    SendMessageA(dialog_, WM_DRAWITEM, IDC_CFG_FONT, reinterpret_cast<LPARAM>(&item));
    const COLORREF corner = capture.At(118, 1);
    EXPECT_EQ(corner, c.back == CLR_INVALID ? RGB(1, 2, 3) : c.back)
        << "action " << c.action << " state " << c.state;
  }
}

TEST_F(ConfigDialog, TheCfgButtonRunsItModallyAndFocusesTheQueryAfterwards) {
  StartWithMessage();
  RunFromButton(IDC_CONFIG, "Configure...");
}

}  // namespace
}  // namespace sorvane::testing
