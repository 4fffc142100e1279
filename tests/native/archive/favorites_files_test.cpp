// Adding and removing favourites in the Favorites forum's files.
#include <gtest/gtest.h>

#include "archive/favorites_files.h"

namespace sorvane {
namespace {

// Three favourites "AAAA", "BB", "CCCCCC" as the add command writes them.
std::string ThreeIndex() {
  return FavoriteIndexLine({"s0", "a0", "d0"}, 0, 1, 4) +
         FavoriteIndexLine({"s1", "a1", "d1"}, 1, 5, 2) +
         FavoriteIndexLine({"s2", "a2", "d2"}, 2, 7, 6);
}
const char kThreeData[] = "AAAABBCCCCCC";

TEST(FavoritesFiles, IndexLineAndText) {
  EXPECT_EQ(FavoriteIndexLine({"Re: x", "Anna", "May 01, 2002 10:00 AM"}, 0, 1, 42),
            "Re: x\tAnna\tMay 01, 2002 10:00 AM\t0\t1\t42\r\n");
  EXPECT_EQ(FavoriteText("a\r\nb\r\r\n"), "a\nb\n");
  EXPECT_EQ(CountLineFeeds(ThreeIndex()), 3);
}

TEST(FavoritesFiles, RemovingTheMiddleOneRenumbersAndCompacts) {
  FavoritesRewrite r = RemoveFavorite(ThreeIndex(), kThreeData, 1);
  EXPECT_FALSE(r.removeFiles);
  EXPECT_EQ(r.index, "s0\ta0\td0\t0\t1\t4\r\ns2\ta2\td2\t1\t5\t6\r\n");
  EXPECT_EQ(r.data, "AAAACCCCCC");
}

TEST(FavoritesFiles, RemovingTheFirstAndTheLast) {
  EXPECT_EQ(RemoveFavorite(ThreeIndex(), kThreeData, 0).data, "BBCCCCCC");
  FavoritesRewrite r = RemoveFavorite(ThreeIndex(), kThreeData, 2);
  EXPECT_EQ(r.data, "AAAABB");
  EXPECT_EQ(r.index, "s0\ta0\td0\t0\t1\t4\r\ns1\ta1\td1\t1\t5\t2\r\n");
}

TEST(FavoritesFiles, TheOnlyFavouriteRemovesBothFiles) {
  EXPECT_TRUE(RemoveFavorite(FavoriteIndexLine({"s", "a", "d"}, 0, 1, 3), "abc", 0).removeFiles);
  EXPECT_TRUE(RemoveFavorite("", "", 0).removeFiles);
}

TEST(FavoritesFiles, NumbersOutsideTheIndexRemoveNothing) {
  for (int64_t n : {-1, 3, 1000000}) {
    FavoritesRewrite r = RemoveFavorite(ThreeIndex(), kThreeData, n);
    EXPECT_EQ(r.index, ThreeIndex()) << n;
    EXPECT_EQ(r.data, kThreeData) << n;
  }
}

TEST(FavoritesFiles, DamagedOffsetsAndLengthsCopyOnlyWhatExists) {
  std::string index = FavoriteIndexLine({"s0", "a0", "d0"}, 0, 1, 4) +
                      FavoriteIndexLine({"s1", "a1", "d1"}, 1, 11, 4000000000LL) +
                      FavoriteIndexLine({"s2", "a2", "d2"}, 2, 99, 5) +
                      FavoriteIndexLine({"s3", "a3", "d3"}, 3, -7, 5) +
                      FavoriteIndexLine({"s4", "a4", "d4"}, 4, 5, 2);
  FavoritesRewrite r = RemoveFavorite(index, kThreeData, 0);
  EXPECT_EQ(r.data, "CCBB");
  EXPECT_EQ(r.index,
            "s1\ta1\td1\t0\t1\t2\r\n"
            "s2\ta2\td2\t1\t3\t0\r\n"
            "s3\ta3\td3\t2\t3\t0\r\n"
            "s4\ta4\td4\t3\t3\t2\r\n");
}

}  // namespace
}  // namespace sorvane
