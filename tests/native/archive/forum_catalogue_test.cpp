// The forum catalogue: names, scope texts, file names and marks.
#include <gtest/gtest.h>

#include "archive/forum_catalogue.h"

namespace sorvane {
namespace {

// Numbers 1 and 10 are year archives named and scoped by their year. Numbers 11 to 14 carry a year
// span and a list name, and the scope uses only the list name. Number 15 is Favorites, and any
// number outside 1 to 15 gives empty texts.
TEST(ForumCatalogue, NamesAndScopesByNumber) {
  struct Case {
    int forum;
    const char* name;
    const char* scope;
  };
  const Case cases[] = {
      {1, "1999 - mx4-l", "in 1999"},
      {10, "2008 - mx4-l", "in 2008"},
      {11, "2002-2007 - MX4-Dioramas", "in MX4-Dioramas"},
      {12, "2000-2008 - MX4-Macros", "in MX4-Macros"},
      {13, "2001-2008 - mx4-tool-l", "in mx4-tool-l"},
      {14, "2000-2008 - mx4-dev-l", "in mx4-dev-l"},
      {15, "Favorites", "in Favorites"},
      {0, "", ""},
      {16, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForumName(c.forum), c.name) << c.forum;
    EXPECT_EQ(ForumScopeText(c.forum), c.scope) << c.forum;
  }
}

// The number sits in plain decimal between FORUM and the extension, with no zero padding. Zero is
// formatted like any other number.
TEST(ForumCatalogue, FileNamesUsePlainDecimal) {
  EXPECT_EQ(ForumIndexFileName(7), "FORUM7.IDX");
  EXPECT_EQ(ForumDataFileName(15), "FORUM15.DAT");
  EXPECT_EQ(ForumDataFileName(0), "FORUM0.DAT");
}

}  // namespace
}  // namespace sorvane
