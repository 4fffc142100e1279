// The viewer context menu's items: captions, ids and which are greyed in which state.
#include <gtest/gtest.h>

#include "ui/control_ids.h"
#include "dialogs/viewer_menu.h"

namespace sorvane {
namespace {

ViewerMenuState MessageShown() {
  ViewerMenuState s;
  s.undoCaption = "  Nothing to Undo";
  s.redoCaption = "  Nothing to Redo";
  s.textEmpty = false;
  s.forum = 3;
  return s;
}

// "G" for greyed, "-" for enabled, "|" for a separator, one letter per item.
std::string Greying(const std::vector<ViewerMenuItem>& items) {
  std::string marks;
  for (const ViewerMenuItem& item : items) marks += item.separator ? '|' : item.greyed ? 'G' : '-';
  return marks;
}

TEST(ViewerMenu, CaptionsAndIdsWithoutASelection) {
  const auto items = ViewerMenuItems(MessageShown());
  ASSERT_EQ(items.size(), 16u);
  const struct {
    const char* caption;
    int id;
  } expected[] = {
      {"  Nothing to Undo   \tCtrl + Z", IDM_UNDO}, {"  Nothing to Redo   \tCtrl + Y", IDM_REDO},
      {"", 0}, {"Cu&t\tCtrl + X", IDM_CUT}, {"&Copy all\tCtrl + C", IDM_COPY_ALL},
      {"Paste\tCtrl + V", IDM_PASTE}, {"Delete\tDelete", IDM_DELETE}, {"", 0},
      {"Print All\tCtrl + P", IDM_PRINT}, {"", 0},
      {"Delete Favorite\tCtrl + D", IDM_DELETE_FAVORITE},
      {"Add to Favorites\tCtrl + B", IDM_ADD_FAVORITE}, {"", 0},
      {"Select All\tCtrl + A", IDM_SELECT_ALL}, {"", 0},
      {"Import mail...\tCtrl + I", IDM_IMPORT},
  };
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].separator, expected[i].id == 0) << i;
    EXPECT_EQ(items[i].caption, expected[i].caption) << i;
    EXPECT_EQ(items[i].id, expected[i].id) << i;
  }
}

TEST(ViewerMenu, ASelectionTurnsCopyAndPrintToTheSelection) {
  ViewerMenuState s = MessageShown();
  s.hasSelection = true;
  const auto items = ViewerMenuItems(s);
  EXPECT_EQ(items[4].caption, "&Copy selection\tCtrl + C");
  EXPECT_EQ(items[4].id, IDM_COPY);
  EXPECT_EQ(items[8].caption, "Print selection\tCtrl + P");
  EXPECT_EQ(items[8].id, IDM_PRINT);
}

TEST(ViewerMenu, ItemsAreGreyedFromTheState) {
  const auto with = [](auto change) {
    ViewerMenuState s = MessageShown();
    change(s);
    return Greying(ViewerMenuItems(s));
  };
  //            undo redo | cut copy paste del | print | delfav addfav | all | import
  EXPECT_EQ(with([](ViewerMenuState&) {}), "GG|G-GG|-|G-|-|-");
  EXPECT_EQ(with([](ViewerMenuState& s) { s.textEmpty = true; }), "GG|GGGG|G|GG|-|-");
  EXPECT_EQ(with([](ViewerMenuState& s) { s.hasSelection = true; }), "GG|--G-|-|G-|-|-");
  EXPECT_EQ(with([](ViewerMenuState& s) {
              s.canUndo = s.canRedo = s.clipboardHasText = true;
            }),
            "--|G--G|-|G-|-|-");
  // A favourite is shown: it can be deleted while the index has a line, never added again.
  EXPECT_EQ(with([](ViewerMenuState& s) {
              s.forum = 15;
              s.favoriteLines = 1;
            }),
            "GG|G-GG|-|-G|-|-");
  EXPECT_EQ(with([](ViewerMenuState& s) { s.forum = 15; }), "GG|G-GG|-|GG|-|-");
  EXPECT_EQ(with([](ViewerMenuState& s) {
              s.forum = 15;
              s.favoriteLines = 4;
              s.textEmpty = true;
            }),
            "GG|GGGG|G|GG|-|-");
  // Favourites elsewhere do not make the shown message deletable.
  EXPECT_EQ(with([](ViewerMenuState& s) { s.favoriteLines = 4; }), "GG|G-GG|-|G-|-|-");
}

TEST(ViewerMenu, UndoCaptionsKeepTheirBlanksBeforeTheTab) {
  ViewerMenuState s = MessageShown();
  s.undoCaption = "Undo  Input text";
  s.canUndo = true;
  EXPECT_EQ(ViewerMenuItems(s)[0].caption, "Undo  Input text   \tCtrl + Z");
}

}  // namespace
}  // namespace sorvane
