// The settings file's values: defaults, ranges, the history's length, and writing that keeps
// what the program does not know.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/settings.h"
#include "app/window_placement.h"
#include "scratch_folder.h"

namespace sorvane {
namespace {

Settings Parse(const std::string& text) { return SettingsFromIni(IniDocument::Parse(text)); }

TEST(Settings, FirstRunAndMissingKeys) {
  const Settings first = FirstRunSettings();
  EXPECT_TRUE(first.ViewerKeywordCase);
  EXPECT_TRUE(first.ToolTips);
  EXPECT_TRUE(first.Ping);
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(first.ForumMarks[static_cast<size_t>(n)]) << n;

  const Settings s = Parse("[Program]\r\nX=100\r\n");
  EXPECT_EQ(s.X, 100);
  EXPECT_EQ(s.W, 422);
  EXPECT_EQ(s.H, 278);
  EXPECT_EQ(s.Show, ShowState::Unknown);
  EXPECT_FALSE(s.ViewerKeywordCase);  // only the run without a file
  EXPECT_EQ(s.FontName, "Courier New");
  EXPECT_EQ(s.FontSize, 9);
  EXPECT_TRUE(s.ForumMarks[15]);
  EXPECT_FALSE(s.ThreadView);
  EXPECT_FALSE(first.ThreadView);
  EXPECT_TRUE(Parse("[Program]\r\nThreadView=1\r\n").ThreadView);
}

// Values that would lock the window away or make the viewer unusable are brought into range.
TEST(Settings, NumbersAreHeldInTheirRanges) {
  struct Case {
    const char* ini;
    int32_t w, h, fontSize;
    ShowState show;
  };
  const Case cases[] = {
      {"W=0\r\nH=1", kMinWindowW, kMinWindowH, 9, ShowState::Unknown},
      {"W=99999\r\nH=1e30", kMaxWindowSize, kMaxWindowSize, 9, ShowState::Unknown},
      {"FontSize=100000", 422, 278, kMaxFontSize, ShowState::Unknown},
      {"FontSize=-3", 422, 278, kMinFontSize, ShowState::Unknown},
      {"FontSize=abc", 422, 278, 9, ShowState::Unknown},
      {"ShowState=3", 422, 278, 9, ShowState::Maximized},
      {"ShowState=6", 422, 278, 9, ShowState::Unknown},
  };
  for (const Case& c : cases) {
    const Settings s = Parse(std::string("[Program]\r\n") + c.ini + "\r\n");
    EXPECT_EQ(s.W, c.w) << c.ini;
    EXPECT_EQ(s.H, c.h) << c.ini;
    EXPECT_EQ(s.FontSize, c.fontSize) << c.ini;
    EXPECT_EQ(s.Show, c.show) << c.ini;
  }
  EXPECT_EQ(Parse("[Program]\r\nFontName=" + std::string(40, 'F')).FontName, std::string(31, 'F'));
}

TEST(Settings, TheHistoryHoldsTwentyEntriesUpToTheFirstGap) {
  std::string ini = "[Search]\r\n";
  for (int i = 1; i <= 5000; ++i) ini += "Search" + std::to_string(i) + "=q" + std::to_string(i) + "\r\n";
  const Settings many = Parse(ini);
  ASSERT_EQ(many.QueryHistory.size(), kQueryHistoryLength);
  EXPECT_EQ(many.QueryHistory.front(), "q1");
  EXPECT_EQ(many.QueryHistory.back(), "q20");
  EXPECT_EQ(Parse("[Search]\r\nSearch1=a\r\nSearch3=c\r\n").QueryHistory,
            std::vector<std::string>{"a"});
}

TEST(Settings, StoringKeepsUnknownLinesAndSkipsPlacementWhenMaximized) {
  IniDocument ini = IniDocument::Parse("[Program]\r\nX=50\r\nMine=kept\r\n[Other]\r\nA=1\r\n");
  Settings s = FirstRunSettings();
  s.X = 7;
  s.Show = ShowState::Maximized;
  s.ForumMarks[3] = false;
  s.QueryHistory = {"one", std::string(300, 'q')};
  StoreSettings(s, ini);
  EXPECT_EQ(ini.Get("Program", "X"), "50");  // the normal placement stays
  EXPECT_EQ(ini.Get("Program", "ShowState"), "3");
  EXPECT_EQ(ini.Get("Program", "Mine"), "kept");
  EXPECT_EQ(ini.Get("Other", "A"), "1");
  EXPECT_EQ(ini.Get("Search", "Forum3"), "0");
  EXPECT_EQ(ini.Get("Search", "Forum1"), "-1");
  EXPECT_EQ(ini.Get("Search", "Search2"), std::string(259, 'q'));  // reads back whole
  EXPECT_EQ(ini.Get("Program", "ToolTips"), "1");
  EXPECT_EQ(ini.Get("Program", "ThreadView"), "0");
  s.ThreadView = true;
  StoreSettings(s, ini);
  EXPECT_EQ(ini.Get("Program", "ThreadView"), "1");
}

TEST(Settings, LoadAndSaveThroughTheFile) {
  testing::ScratchFolder folder;
  const std::string path = folder.Path("Sorvane.ini");
  EXPECT_TRUE(LoadSettings(path).ViewerKeywordCase);  // no file: a first run
  EXPECT_FALSE(folder.Exists("Sorvane.ini"));          // and reading created none
  Settings s = FirstRunSettings();
  s.FontSize = 12;
  ASSERT_TRUE(SaveSettings(path, s));
  EXPECT_EQ(LoadSettings(path).FontSize, 12);
  // A folder where the file should be: it cannot be written, and that is said.
  const std::string blocked = folder.Path("blocked");
  folder.Write("x", "");
  ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
  EXPECT_FALSE(SaveSettings(blocked, s));
}

TEST(WindowPlacement, TheTitleBarMustBeReachable) {
  const ScreenBox monitor{0, 0, 1280, 1024};
  struct Case {
    ScreenBox window;
    bool reachable;
  };
  const Case cases[] = {
      {{100, 100, 700, 500}, true},
      {{-500, -500, 100, 100}, false},      // title bar above the screen
      {{-690, 100, 10, 500}, false},        // 10 pixels of it on the screen
      {{-600, 100, 100, 500}, true},        // 100 pixels: enough to take hold of
      {{1200, 1020, 1800, 1400}, false},    // only 4 rows of the bar showing
      {{100, -8, 700, 500}, true},          // a maximized-like frame just above the top
      {{5000, 5000, 5600, 5400}, false},
      {{100, 100, 100, 500}, false},        // no width
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleBarReachable(c.window, monitor, 18), c.reachable)
        << c.window.left << "," << c.window.top;
}

}  // namespace
}  // namespace sorvane
