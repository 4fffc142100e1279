// The fixed catalogue of the archive's forums.
#include "archive/forum_catalogue.h"

#include "base/decimal_text.h"

namespace sorvane {

namespace {

struct ForumEntry {
  const char* name;
  const char* scope;
};

// Entry n-1 describes forum n. The size is kForumCount, so the last entry is forum 15, the
// Favorites forum.
constexpr ForumEntry kForums[kForumCount] = {
    {"1999 - mx4-l", "in 1999"},
    {"2000 - mx4-l", "in 2000"},
    {"2001 - mx4-l", "in 2001"},
    {"2002 - mx4-l", "in 2002"},
    {"2003 - mx4-l", "in 2003"},
    {"2004 - mx4-l", "in 2004"},
    {"2005 - mx4-l", "in 2005"},
    {"2006 - mx4-l", "in 2006"},
    {"2007 - mx4-l", "in 2007"},
    {"2008 - mx4-l", "in 2008"},
    {"2002-2007 - MX4-Dioramas", "in MX4-Dioramas"},
    {"2000-2008 - MX4-Macros", "in MX4-Macros"},
    {"2001-2008 - mx4-tool-l", "in mx4-tool-l"},
    {"2000-2008 - mx4-dev-l", "in mx4-dev-l"},
    {"Favorites", "in Favorites"},
};

// Forum numbers are 1-based: 0, negative numbers and numbers above kForumCount make ForumName and
// ForumScopeText return "".
bool InCatalogue(int forum) { return forum >= 1 && forum <= kForumCount; }

}  // namespace

const char kAllMarkedForumsScope[] = "in All marked forums";
const char kFavoritesIndexFile[] = "Forum15.idx";
const char kFavoritesDataFile[] = "Forum15.dat";

std::string ForumName(int forum) { return InCatalogue(forum) ? kForums[forum - 1].name : ""; }

std::string ForumScopeText(int forum) {
  return InCatalogue(forum) ? kForums[forum - 1].scope : "";
}

// Built for any number, without the catalogue check: forum 7 gives "FORUM7.IDX".
std::string ForumIndexFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".IDX"; }

std::string ForumDataFileName(int forum) { return "FORUM" + PlainNumber(forum) + ".DAT"; }

}  // namespace sorvane
