// The rounded button's image placement, edge looks and face colours.
#include <gtest/gtest.h>

#include "controls/rrbutton/rrbutton_layout.h"

namespace sorvane {
namespace {

TEST(RRButtonLayout, NinePlacementsAndTheExplicitPosition) {
  // 60 x 30 client, 16 x 16 image, margins left 1, top 2, right 3, bottom 4.
  struct Case {
    int placement, x, y;
  };
  const Case cases[] = {
      {-1, 1, 2},   {-2, 23, 2},  {-3, 41, 2},  {-4, 1, 9},  {-5, 23, 9},
      {-6, 41, 9},  {-7, 1, 10},  {-8, 23, 10}, {-9, 41, 10}, {0, 7, 8},
      {5, 7, 8},    {-10, 7, 8},
  };
  for (const Case& c : cases) {
    ImageLayout l;
    l.placement = c.placement;
    l.explicitX = 7;
    l.explicitY = 8;
    l.marginLeft = 1;
    l.marginTop = 2;
    l.marginRight = 3;
    l.marginBottom = 4;
    const ImagePoint p = PlaceImage(l, 60, 30);
    EXPECT_EQ(p.x, c.x) << c.placement;
    EXPECT_EQ(p.y, c.y) << c.placement;
  }
}

TEST(RRButtonLayout, CentringRoundsHalvesToEven) {
  ImageLayout l;
  l.placement = -5;
  EXPECT_EQ(PlaceImage(l, 25, 25).x, 4);  // 4.5
  EXPECT_EQ(PlaceImage(l, 27, 27).y, 6);  // 5.5
  l.marginLeft = 1;
  EXPECT_EQ(PlaceImage(l, 25, 25).x, 6);  // 5.5 with the margin inside the rounding
  l.marginTop = -1;                        // a negative margin lifts the image
  EXPECT_EQ(PlaceImage(l, 26, 26).y, 4);
}

TEST(RRButtonLayout, EdgeLookByFixedStateStateAndBorder) {
  struct Case {
    int fixed, state, border;
    EdgeLook look;
  };
  const Case cases[] = {
      {0, 0, 0, EdgeLook::Flat},    {0, 0, 1, EdgeLook::Raised}, {0, 1, 0, EdgeLook::Raised},
      {0, 2, 0, EdgeLook::Pressed}, {0, 2, 1, EdgeLook::Pressed}, {1, 1, 1, EdgeLook::Flat},
      {2, 0, 0, EdgeLook::Raised},  {3, 0, 0, EdgeLook::Pressed}, {1, 2, 0, EdgeLook::Flat},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseEdgeLook(c.fixed, c.state, c.border), c.look)
        << c.fixed << "/" << c.state << "/" << c.border;
}

TEST(RRButtonLayout, FaceColoursFromTheSystemFace) {
  EXPECT_EQ(InitialFace(0xC0C0C0u), 0xC8C8C8u);
  EXPECT_EQ(InitialFace(0xFFFFFFu), 0xFFFFFFu);  // pure white stays exactly white
  EXPECT_EQ(InitialFace(0x000000u), 0x000000u);
  // Channels near the top stop at 255 instead of carrying into the next channel.
  EXPECT_EQ(InitialFace(0xF0FAFCu), 0xF8FFFFu);
  EXPECT_EQ(DarkerFace(0x0820FFu), 0x0010EFu);
}

TEST(RRButtonLayout, FaceColourFollowsTheSystemFaceItCameFrom) {
  struct Case {
    uint32_t face, last, now, expected;
  };
  const Case cases[] = {
      {0xC8C8C8, 0xC0C0C0, 0xD4D0C8, 0xDCD8D0},  // derived: lighter again
      {0xC0C0C0, 0xC0C0C0, 0xD4D0C8, 0xD4D0C8},  // the system face itself
      {0x123456, 0xC0C0C0, 0xD4D0C8, 0x123456},  // chosen by the host: kept
      {0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0},  // white from a white system face
      {0xFFFFFF, 0xFFFFFFFF, 0xC0C0C0, 0xFFFFFF},  // no system face seen yet: kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(FollowSystemFace(c.face, c.last, c.now), c.expected) << std::hex << c.face;
}

}  // namespace
}  // namespace sorvane
