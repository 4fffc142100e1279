// "Sorvane.ini" read at start-up and written at shut-down.
#include <windows.h>

#include "app/main_window.h"
#include "base/version.h"
#include "ui/dialog_geometry.h"
#include "app_test_fixture.h"

namespace sorvane::testing {
namespace {

using SettingsFile = MainWindowTest;

// The file's Search2 holds single-byte characters above 0x7F, which must survive the read and the
// rewrite unchanged.
TEST_F(SettingsFile, RoundTripWritesEveryKeyInPlainDecimal) {
  WriteIni(
      "[Program]\r\nX=30\r\nY=20\r\nW=400\r\nH=270\r\nShowState=1\r\nWordWrap=1\r\n"
      "GridLines=1\r\nToolTips=0\r\nPing=0\r\nFontName=Lucida Console\r\nFontSize=11\r\n"
      "[Search]\r\nForum3=0\r\nSearch1=lights\r\nSearch2=caf\xE9 sc\xE8ne\r\n");
  ASSERT_TRUE(Start());
  const Settings& s = app().Settings;
  EXPECT_TRUE(s.WordWrap);
  EXPECT_TRUE(s.GridLines);
  EXPECT_FALSE(s.ToolTips);
  EXPECT_FALSE(s.Ping);
  EXPECT_EQ(s.FontName, "Lucida Console");
  EXPECT_EQ(s.FontSize, 11);
  // Forum-list items are indexed from forum 1, so item 2 is forum 3; its data is 0 because
  // Forum3=0.
  EXPECT_EQ(SendMessageA(app().ForumList, LB_GETITEMDATA, 2, 0), 0);
  EXPECT_EQ(SendMessageA(app().ForumList, LB_GETITEMDATA, 3, 0), -1);  // missing key: marked
  EXPECT_EQ(BST_CHECKED, SendMessageA(app().WordWrapBox, BM_GETCHECK, 0, 0));
  Close();

  const std::pair<const char*, const char*> program[] = {
      {"X", "30"},        {"Y", "20"},      {"W", "400"},     {"H", "270"},
      {"ShowState", "1"}, {"WordWrap", "1"}, {"GridLines", "1"}, {"ToolTips", "0"},
      {"Ping", "0"},      {"FontName", "Lucida Console"},     {"FontSize", "11"}};
  // Each program key read at start-up is written back at Close with the same text, numbers in
  // plain decimal.
  for (auto [key, value] : program) EXPECT_EQ(IniValue("Program", key), value) << key;
  EXPECT_EQ(IniValue("Search", "Forum3"), "0");
  // Forum15 was absent from the file but is written as -1, the marked state.
  EXPECT_EQ(IniValue("Search", "Forum15"), "-1");
  EXPECT_EQ(IniValue("Search", "Search2"), "caf\xE9 sc\xE8ne");
  // The raw file is searched as well, so each pair must appear as key=value with no blanks around
  // the sign.
  EXPECT_NE(Ini().find("Forum3=0"), std::string::npos);
  EXPECT_NE(Ini().find("Forum1=-1"), std::string::npos);
  EXPECT_NE(Ini().find("ShowState=1"), std::string::npos);
}

TEST_F(SettingsFile, OnlyXGivesTheDefaultsForTheRest) {
  // With only X given, Y falls back to 0 and the client area to 422 by 278 dialog units.
  WriteIni("[Program]\r\nX=100\r\n");
  ASSERT_TRUE(Start());
  RECT window, client;
  GetWindowRect(main_, &window);
  GetClientRect(main_, &client);
  // Placement is compared in dialog units, allowing 1 unit for rounding in the pixel conversion.
  EXPECT_NEAR(PixelsToDialogUnitsX(main_, window.left), 100, 1);
  EXPECT_NEAR(PixelsToDialogUnitsY(main_, window.top), 0, 1);
  EXPECT_NEAR(PixelsToDialogUnitsX(main_, client.right), 422, 1);
  EXPECT_NEAR(PixelsToDialogUnitsY(main_, client.bottom), 278, 1);
  const Settings& s = app().Settings;
  EXPECT_TRUE(s.ToolTips);
  EXPECT_TRUE(s.Ping);
  EXPECT_EQ(s.FontName, "Courier New");
  EXPECT_EQ(s.FontSize, 9);
  EXPECT_FALSE(s.ViewerKeywordCase);
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(s.ForumMarks[n]) << n;
}

TEST_F(SettingsFile, LenientNumbersAndBlanks) {
  // "  7.6 du" reads as 8, so leading blanks and trailing text are skipped and the value is
  // rounded; -0.4 reads as 0, false; Forum2=5 counts as marked.
  WriteIni("[Program]\r\nX=  7.6 du\r\nFontSize=abc\r\nGridLines=-0.4\r\n"
           "[Search]\r\nForum2=5\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(app().Settings.X, 8);
  EXPECT_FALSE(app().Settings.GridLines);
  EXPECT_TRUE(app().Settings.ForumMarks[2]);
  // An unreadable size reads 0, which becomes the default 9.
  EXPECT_EQ(app().Settings.FontSize, 9);
}

TEST_F(SettingsFile, MaximizedCloseKeepsThePlacementKeys) {
  WriteIni("[Program]\r\nX=50\r\nY=40\r\nW=400\r\nH=270\r\nShowState=1\r\n");
  ASSERT_TRUE(Start());
  // DrainMessages lets the window handle the maximize before IsZoomed and Close look at it.
  ShowWindow(main_, SW_MAXIMIZE);
  DrainMessages();
  ASSERT_TRUE(IsZoomed(main_));
  Close();
  // A maximized close stores ShowState 3 but keeps the normal X, Y, W and H, not the maximized
  // rectangle.
  EXPECT_EQ(IniValue("Program", "ShowState"), "3");
  EXPECT_EQ(IniValue("Program", "X"), "50");
  EXPECT_EQ(IniValue("Program", "Y"), "40");
  EXPECT_EQ(IniValue("Program", "W"), "400");
  EXPECT_EQ(IniValue("Program", "H"), "270");
}

TEST_F(SettingsFile, MinimizedCloseSavesTwoAndNextStartSkipsTheLayout) {
  WriteIni("[Program]\r\nX=50\r\nY=40\r\nW=400\r\nH=270\r\n");
  ASSERT_TRUE(Start());
  ShowWindow(main_, SW_MINIMIZE);
  DrainMessages();
  ASSERT_TRUE(IsIconic(main_));
  Close();
  // A minimized close stores ShowState 2 and still keeps the normal placement.
  EXPECT_EQ(IniValue("Program", "ShowState"), "2");
  EXPECT_EQ(IniValue("Program", "X"), "50");

  ASSERT_TRUE(Start());
  EXPECT_EQ(app().Settings.Show, ShowState::Minimized);
  // Started minimized, the program does not put the focus in the query combo's edit child.
  EXPECT_NE(GetFocus(), GetWindow(app().Query, GW_CHILD));
}

TEST_F(SettingsFile, NormalCloseWritesThePlacementInDialogUnits) {
  WriteIni("[Program]\r\nX=50\r\nY=40\r\nW=400\r\nH=270\r\n");
  ASSERT_TRUE(Start());
  Close();
  EXPECT_EQ(IniValue("Program", "X"), "50");
  EXPECT_EQ(IniValue("Program", "Y"), "40");
  EXPECT_EQ(IniValue("Program", "W"), "400");
  EXPECT_EQ(IniValue("Program", "H"), "270");
}

TEST_F(SettingsFile, HistoryStopsAtTheFirstMissingEntry) {
  // Search2 is missing, so Search3 is never read: the history holds one entry, selected and shown
  // in the query box.
  WriteIni("[Search]\r\nSearch1=first\r\nSearch3=third\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ComboItems(app().Query)[0], "first");
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(WindowText(app().Query), "first");
}

TEST_F(SettingsFile, FewerEntriesLeaveTheHigherKeysAsTheyWere) {
  std::string ini = "[Search]\r\n";
  for (int i = 1; i <= 12; ++i)
    ini += "Search" + std::to_string(i) + "=old" + std::to_string(i) + "\r\n";
  WriteIni(ini);
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 12);
  // Twelve entries are replaced by seven, so Close rewrites only Search1 to Search7; Search8 to
  // Search12 keep their old text and load again at the next start.
  SendMessageA(app().Query, CB_RESETCONTENT, 0, 0);
  for (int i = 1; i <= 7; ++i) {
    std::string entry = "new" + std::to_string(i);
    SendMessageA(app().Query, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  Close();
  for (int i = 1; i <= 12; ++i) {
    std::string key = "Search" + std::to_string(i);
    std::string expected = (i <= 7 ? "new" : "old") + std::to_string(i);
    EXPECT_EQ(IniValue("Search", key.c_str()), expected);
  }
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 12);
}

TEST_F(SettingsFile, LongFontNameIsCutTo31Characters) {
  const std::string forty(40, 'F');
  WriteIni("[Program]\r\nFontName=" + forty + "\r\n");
  ASSERT_TRUE(Start());
  // The name is cut when read, and the cut form is what Close writes back.
  EXPECT_EQ(app().Settings.FontName, std::string(31, 'F'));
  Close();
  EXPECT_EQ(IniValue("Program", "FontName"), std::string(31, 'F'));
}

TEST_F(SettingsFile, OverlongHistoryEntryIsWrittenSoItReadsBackWhole) {
  ASSERT_TRUE(Start());
  const std::string longEntry(300, 'q');
  SendMessageA(app().Query, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longEntry.c_str()));
  Close();
  // A 300-character entry is saved as its first 259 characters, the longest that reads back whole.
  EXPECT_EQ(IniValue("Search", "Search1"), std::string(259, 'q'));
}

// A saved place off every screen, or a size of nothing, would keep the window out of reach on
// every later run: such a window comes up centred at its default size.
TEST_F(SettingsFile, AnUnreachablePlacementIsCentredAtTheDefaultSize) {
  // X and Y lie off every screen, W of 0 and H of 1 are sizes of nothing, and FontSize 100000 is
  // above kMaxFontSize.
  WriteIni("[Program]\r\nX=-500\r\nY=-500\r\nW=0\r\nH=1\r\nFontSize=100000\r\n");
  ASSERT_TRUE(Start());
  RECT window, client, work;
  GetWindowRect(main_, &window);
  GetClientRect(main_, &client);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(PixelsToDialogUnitsX(main_, client.right), kDefaultWidthDu, 1);
  EXPECT_NEAR(PixelsToDialogUnitsY(main_, client.bottom), kDefaultHeightDu, 1);
  // Centring is checked by comparing the midpoints of the window and the work area, within 2
  // pixels.
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);
  EXPECT_EQ(app().Settings.FontSize, kMaxFontSize);
  // The window's left edge is taken before Close, while the window still exists to convert it.
  const int x = PixelsToDialogUnitsX(main_, window.left);
  Close();
  // What is written back is the reachable placement.
  EXPECT_NEAR(std::stoi(IniValue("Program", "X")), x, 1);
  // The font size saved is the clamped value, not the 100000 that was read.
  EXPECT_EQ(IniValue("Program", "FontSize"), "72");
}

TEST_F(SettingsFile, AHugeHistoryLoadsTwentyEntries) {
  std::string ini = "[Search]\r\n";
  // The file holds 5000 history keys, but loading stops after Search20.
  for (int i = 1; i <= 5000; ++i)
    ini += "Search" + std::to_string(i) + "=query " + std::to_string(i) + "\r\n";
  WriteIni(ini);
  ASSERT_TRUE(Start());
  EXPECT_EQ(SendMessageA(app().Query, CB_GETCOUNT, 0, 0), 20);
  EXPECT_EQ(ComboItems(app().Query)[19], "query 20");
}

// Settings that cannot be written are said to be lost, once, when the program closes.
TEST_F(SettingsFile, AFileThatCannotBeWrittenIsReportedAtShutDown) {
  // A directory named Sorvane.ini stands where the file must be written, so saving fails at Close.
  ASSERT_TRUE(CreateDirectoryA(folder_->File("Sorvane.ini").c_str(), nullptr));
  ASSERT_TRUE(Start());
  MessageBoxWatcher boxes;
  Close();
  ASSERT_EQ(boxes.Seen().size(), 1u);
  // The box carries the program title as caption, unlike the "Sorry!" box shown for forums.
  EXPECT_EQ(boxes.Seen()[0].caption, SORVANE_TITLE);
  EXPECT_NE(boxes.Seen()[0].text.find("The settings could not be saved"), std::string::npos)
      << boxes.Seen()[0].text;
  RemoveDirectoryA(folder_->File("Sorvane.ini").c_str());
}

}  // namespace
}  // namespace sorvane::testing
