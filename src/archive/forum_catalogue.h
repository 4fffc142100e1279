// The fixed catalogue of the archive's 15 forums: numbers, display names, scope texts and the
// names of each forum's files.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

constexpr int kForumCount = 15;
constexpr int kFavoritesForum = 15;

// Display name of forum n; "" for any n outside 1..15.
std::string ForumName(int forum);

// Text of forum n in the scope box ("in 1999", ... "in Favorites"); "" outside 1..15.
std::string ForumScopeText(int forum);

// First item of the scope box, before the 15 forum scopes.
extern const char kAllMarkedForumsScope[];

// "FORUM7.IDX", "FORUM15.DAT": file names in the program folder, for any number.
std::string ForumIndexFileName(int forum);
std::string ForumDataFileName(int forum);

// Forum marks as the forum list keeps them (item data) and the settings file writes them.
constexpr int32_t kMarked = -1;
constexpr int32_t kUnmarked = 0;

}  // namespace sorvane
